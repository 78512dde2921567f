# Runs the desktop host headless with a script and checks what it leaves behind.
# Called by CTest with -DEXE=<dorvanteel> -DSRC=<source folder> -DOUT=<scratch folder>.

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/data")

function(run_host script_text expected_code)
    file(WRITE "${OUT}/play.txt" "${script_text}")
    execute_process(
        COMMAND "${EXE}" --headless --data-dir "${OUT}/data" --script "${OUT}/play.txt" ${ARGN}
        RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
    if(NOT code EQUAL expected_code)
        message(FATAL_ERROR "expected exit ${expected_code}, got ${code}\n${out}\n${err}")
    endif()
    set(host_stderr "${err}" PARENT_SCOPE)
endfunction()

# A normal run: a few frames, a picture, the state.
run_host("# start the title\nwait 30\nscreenshot shot.png\ndump state.json\n" 0)

file(READ "${OUT}/shot.png" signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "shot.png is not a PNG (starts with ${signature})")
endif()

file(READ "${OUT}/state.json" state)
string(JSON scene ERROR_VARIABLE problem GET "${state}" scene)
if(problem)
    message(FATAL_ERROR "state.json: ${problem}")
endif()
foreach(key tree kv audio frame)
    string(JSON kind ERROR_VARIABLE problem TYPE "${state}" ${key})
    if(problem)
        message(FATAL_ERROR "state.json has no ${key}: ${problem}")
    endif()
endforeach()
string(JSON frame GET "${state}" frame)
if(frame LESS 30)
    message(FATAL_ERROR "state.json: only ${frame} frames ran before the dump")
endif()
message(STATUS "headless run: scene ${scene} after ${frame} frames")

# A bad line stops the run with code 2 and names the line.
run_host("wait 1\n\njump 3 4\n" 2)
if(NOT host_stderr MATCHES "play.txt:3: unknown command")
    message(FATAL_ERROR "the message does not name the bad line:\n${host_stderr}")
endif()

# A click on nothing stops the run the same way.
run_host("wait 1\nclick 987654\n" 2)
if(NOT host_stderr MATCHES "play.txt:2: no visible node with tag 987654")
    message(FATAL_ERROR "the message does not name the failed click:\n${host_stderr}")
endif()

# Without a display the window cannot open: one line saying how to run headless, exit 1.
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
            "${EXE}" --data-dir "${OUT}/data"
    RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 60)
if(NOT code EQUAL 1 OR NOT err MATCHES "--headless --script FILE")
    message(FATAL_ERROR "a run without a display gave ${code}:\n${err}")
endif()

# An unknown option shows the usage and exits 2.
execute_process(COMMAND "${EXE}" --no-such-option RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 60)
if(NOT code EQUAL 2 OR NOT err MATCHES "usage: dorvanteel")
    message(FATAL_ERROR "an unknown option gave ${code}:\n${err}")
endif()

# Files in --res-dir come before the shipped ones: a title layout with a marked first child.
file(READ "${SRC}/res/StartNode.csb" layout)
string(JSON layout SET "${layout}" root children 0 tag 4242)
file(WRITE "${OUT}/mods/StartNode.csb" "${layout}")
run_host("wait 2\nclick 4242\n" 0 --res-dir "${OUT}/mods")

# Two copies on one data folder would lose each other's updates: while another process holds
# the folder's lock, the game says so and stops with code 1.
file(WRITE "${OUT}/long.txt" "wait 10\n")
execute_process(
    COMMAND flock "${OUT}/data/userdata.lock" sleep 3
    COMMAND sh -c "sleep 0.5; exec \"$0\" --headless --data-dir \"$1\" --script \"$2\""
        "${EXE}" "${OUT}/data" "${OUT}/long.txt"
    RESULTS_VARIABLE codes ERROR_VARIABLE err TIMEOUT 120)
if(NOT codes STREQUAL "0;1" OR NOT err MATCHES "Dorvanteel is already running \\(process [0-9]+\\)")
    message(FATAL_ERROR "a second copy on one data folder gave ${codes}:\n${err}")
endif()

# Options without a usable value, or a resource folder that is not there: one line, exit 2.
foreach(bad "--data-dir;" "--res-dir;" "--script;" "--res-dir;${OUT}/no-such-folder")
    execute_process(COMMAND "${EXE}" --headless ${bad}
        RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 60)
    list(GET bad 0 option)
    if(NOT code EQUAL 2 OR NOT err MATCHES "^dorvanteel: ${option}")
        message(FATAL_ERROR "${bad} gave ${code}:\n${err}")
    endif()
endforeach()

# A recorded session replays headless to the same game: level 0 played by a script (won by
# touches, or played a little by keys and a pad), recorded on the player data the runs above
# left, then the recording replayed (on a copy of that data) and both states compared.
run_host("" 0)  # leaves the title's saves in the data folder
foreach(played "win-level0.txt;down [0-9]+ [0-9]+"
               "keys-level0.txt;key DOWN RIGHT.*pad DOWN A.*stick 0.75 0.125\n")
    list(GET played 0 script)
    list(GET played 1 recorded)
    file(REMOVE_RECURSE "${OUT}/record")
    file(COPY "${SRC}/tests/data/level/${script}" DESTINATION "${OUT}/record")
    execute_process(
        COMMAND "${EXE}" --headless --data-dir "${OUT}/data" --level 0
            --script "${OUT}/record/${script}" --record "${OUT}/record/session.txt"
        RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
    file(READ "${OUT}/record/session.txt" session)
    if(NOT code EQUAL 0 OR NOT session MATCHES "\ndata [0-9a-f]+\n.*\n${recorded}")
        message(FATAL_ERROR "recording ${script} gave ${code}:\n${err}\n${session}")
    endif()
    # A level played through prints nothing: its debug lines ("sprite:2") are log lines, on
    # stderr.
    if(script STREQUAL "win-level0.txt" AND
       (NOT out STREQUAL "" OR NOT err MATCHES "\nsprite:[0-9]+\nremoveBalltag:100\n"))
        message(FATAL_ERROR "the level printed to stdout or logged no debug lines:\n${out}")
    endif()
    file(WRITE "${OUT}/record/replay.txt" "${session}dump replayed.json\n")
    file(READ "${OUT}/data/userdata.json" before)
    execute_process(
        COMMAND "${EXE}" --headless --level 0 --script "${OUT}/record/replay.txt"
        RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 120)
    file(READ "${OUT}/record/end.json" played)
    file(READ "${OUT}/record/replayed.json" replayed)
    if(NOT code EQUAL 0 OR NOT played STREQUAL replayed)
        message(FATAL_ERROR "the replay of ${script} gave ${code} and another game:\n${err}")
    endif()
    file(READ "${OUT}/data/userdata.json" after)
    if(NOT before STREQUAL after)
        message(FATAL_ERROR "the replay of ${script} changed the player data it was recorded on")
    endif()
endforeach()
