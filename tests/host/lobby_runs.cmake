# Plays the title, the menu and the sign-in calendar through the desktop host, headless, and
# checks the state dumps it leaves. Called by CTest with -DEXE=<dorvanteel> -DOUT=<scratch folder>
# and -DPART=newcomer (a new player's first day) or -DPART=month (a month of sign-ins with the
# process's clock set from outside by faketime).

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/data")

# Runs the script text; the host must end with code 0. With a day ("2026-12-03"), at noon of it.
function(play name day script_text)
    file(WRITE "${OUT}/${name}.txt" "${script_text}")
    set(command "${EXE}" --headless --data-dir "${OUT}/data" --script "${OUT}/${name}.txt")
    if(day)
        set(command "${FAKETIME}" "${day} 12:00:00" ${command})
        # faketime's preloaded library comes before a sanitizer's runtime; that is fine here
        set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:verify_asan_link_order=0")
    endif()
    execute_process(COMMAND ${command} RESULT_VARIABLE code OUTPUT_VARIABLE out
                    ERROR_VARIABLE err TIMEOUT 120)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "${name}: exit ${code}\n${out}\n${err}")
    endif()
endfunction()

# The classes of the running scene's children in a dump, in draw order; hidden ones end in "-".
function(scene_children dump out_var)
    file(READ "${OUT}/${dump}" state)
    string(JSON count LENGTH "${state}" tree children)
    set(classes "")
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON class GET "${state}" tree children ${i} class)
        string(JSON visible GET "${state}" tree children ${i} visible)
        if(NOT visible)
            string(APPEND class "-")
        endif()
        list(APPEND classes ${class})
    endforeach()
    set(${out_var} "${classes}" PARENT_SCOPE)
endfunction()

function(expect_children dump expected)
    scene_children(${dump} classes)
    if(NOT classes STREQUAL "${expected}")
        message(FATAL_ERROR "${dump}: the scene holds ${classes}, not ${expected}")
    endif()
endfunction()

# "enabled touchable" of the widget with `tag` in the layout of the scene's child of `class`,
# as "1 0" and the like.
function(expect_widget dump class tag expected)
    file(READ "${OUT}/${dump}" state)
    string(JSON count LENGTH "${state}" tree children)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON name GET "${state}" tree children ${i} class)
        if(name STREQUAL class)
            string(JSON layout GET "${state}" tree children ${i} children 1)
        endif()
    endforeach()
    string(JSON count LENGTH "${layout}" children)
    math(EXPR last "${count} - 1")
    set(found "none")
    foreach(i RANGE ${last})
        string(JSON at GET "${layout}" children ${i} tag)
        if(at EQUAL tag)
            string(JSON enabled GET "${layout}" children ${i} enabled)
            string(JSON touchable GET "${layout}" children ${i} touchable)
            set(found "${enabled} ${touchable}")
        endif()
    endforeach()
    string(REPLACE "ON" "1" found "${found}")
    string(REPLACE "OFF" "0" found "${found}")
    if(NOT found STREQUAL expected)
        message(FATAL_ERROR "${dump}: ${class} widget ${tag} is '${found}', not '${expected}'")
    endif()
endfunction()

function(expect_scene dump expected)
    file(READ "${OUT}/${dump}" state)
    string(JSON scene GET "${state}" scene)
    if(NOT scene STREQUAL expected)
        message(FATAL_ERROR "${dump}: the running scene is ${scene}, not ${expected}")
    endif()
endfunction()

# One field of the save record in a dump (0 ouendan levels ... 4 signed days, 5 gift boxes,
# 8 diamonds), and the stored cycle start.
function(saved dump field out_var)
    file(READ "${OUT}/${dump}" state)
    string(JSON record GET "${state}" kv LocalData)
    string(REPLACE "#" ";" fields "${record}")
    list(GET fields ${field} value)
    set(${out_var} "${value}" PARENT_SCOPE)
endfunction()

function(expect_saved dump field expected)
    saved(${dump} ${field} value)
    if(NOT value STREQUAL "${expected}")
        message(FATAL_ERROR "${dump}: save field ${field} is ${value}, not ${expected}")
    endif()
endfunction()

function(expect_cycle_start dump expected)
    file(READ "${OUT}/${dump}" state)
    string(JSON start GET "${state}" kv isBaseSignDay)
    if(NOT start EQUAL expected)
        message(FATAL_ERROR "${dump}: the cycle starts on ${start}, not ${expected}")
    endif()
endfunction()

# "1+0+..." for a month whose listed days are signed.
function(signed_days out_var)
    set(days "")
    foreach(d RANGE 30)
        list(FIND ARGN ${d} at)
        if(at EQUAL -1)
            list(APPEND days 0)
        else()
            list(APPEND days 1)
        endif()
    endforeach()
    string(REPLACE ";" "+" days "${days}")
    set(${out_var} "${days}" PARENT_SCOPE)
endfunction()

set(intro "wait 300\n")

if(PART STREQUAL "newcomer")
    play(first "" "wait 5\nclick 6\nwait 2\ndump intro.json\n${intro}screenshot title.png
dump title.json\nclick 60\nwait 2\nclick 121\nclick 229\nclick 10086\nclick 6\nwait 2
dump menu.json\nclick 10086\nclick 20\nwait 2\ndump notice.json\nclick 203\nwait 2
dump closed.json\nclick 19\nwait 2\ndump levels.json\nclick 1000\nwait 2\nclick 224\n${intro}
dump level.json\ntap 597 1086\nwait 2\nclick 10086\nclick 221\nwait 2\nclick 241\nwait 2\ndump from-level.json
click 10086\nclick 40\nwait 2\nclick 17\nwait 2\n${intro}dump again.json\nclick 5\nwait 2
dump after-exit.json\n")
    expect_scene(intro.json LoginScene)  # touches waited for the intro
    expect_children(title.json "Node;Armature;ParticleBatch;GiftLayer;DailyAttendanceLayer")
    expect_scene(menu.json MenuScene)
    expect_children(menu.json "Node;BalanceBar;GiftLayer")
    expect_children(notice.json "Node;BalanceBar;Node")
    expect_children(closed.json "Node;BalanceBar")
    expect_children(levels.json "Node;BalanceBar;NormalStateLayer")
    # A level started from the list, left through its options: the pack of slot 12 over the list.
    expect_scene(level.json GameScene)
    expect_children(from-level.json "Node;BalanceBar;NormalStateLayer;GiftLayer")
    # Back on the title the same day: no gift pack, and the calendar hides itself.
    expect_children(again.json "Node;Armature;ParticleBatch;DailyAttendanceLayer-")
    if(EXISTS "${OUT}/after-exit.json")
        message(FATAL_ERROR "the exit button did not end the game")
    endif()
    signed_days(today 0)
    expect_saved(again.json 4 "${today}")
    expect_saved(again.json 8 10)
elseif(PART STREQUAL "month")
    find_program(FAKETIME faketime)
    if(NOT FAKETIME)
        message(FATAL_ERROR "faketime is not installed (scripts/setup.sh installs it)")
    endif()
    set(sign "click 60\nwait 2\nclick 121\nwait 2\n")
    play(dec03 2026-12-03 "${intro}dump opened.json\n${sign}dump dec03.json\n")
    expect_cycle_start(opened.json 20261103)
    expect_children(opened.json "Node;Armature;ParticleBatch;GiftLayer;DailyAttendanceLayer")
    signed_days(days 0)
    expect_saved(dec03.json 4 "${days}")
    expect_saved(dec03.json 8 10)

    play(dec03-again 2026-12-03 "${intro}dump dec03-again.json\n")
    expect_children(dec03-again.json "Node;Armature;ParticleBatch;DailyAttendanceLayer-")

    # Two days later: sign, and make up the day between (diamonds held, none spent).
    play(dec05 2026-12-05 "${intro}${sign}click 59\nwait 2\ndump dec05.json\n")
    signed_days(days 0 1 2)
    expect_saved(dec05.json 4 "${days}")
    expect_saved(dec05.json 8 20)

    # Four signed days: gift box 0 ready, box 1 still locked; a second make-up gives five.
    play(dec08 2026-12-08 "${intro}${sign}dump four.json\nclick 59\nwait 2
screenshot gift-ready.png\ndump dec08.json\nclick 30000\nwait 2\nscreenshot gift-opened.png
click 121\nwait 2\nscreenshot gift-taken.png\ndump box0.json\n")
    expect_widget(four.json DailyAttendanceLayer 30000 "1 1")
    expect_widget(four.json DailyAttendanceLayer 30001 "1 0")
    signed_days(days 0 1 2 3 5)
    expect_saved(dec08.json 4 "${days}")
    expect_widget(box0.json DailyAttendanceLayer 30000 "0 0")
    expect_saved(dec08.json 8 30)
    expect_saved(box0.json 5 "1+0+0+0")
    expect_saved(box0.json 11 "4+2+2")  # box 0 holds two of pre-level item 0

    # Short of 5 diamonds the make-up opens the shop and marks nothing.
    file(READ "${OUT}/data/userdata.json" store)
    string(JSON record GET "${store}" LocalData)
    string(REPLACE "#" ";" fields "${record}")
    list(REMOVE_AT fields 8)
    list(INSERT fields 8 4)
    string(REPLACE ";" "#" record "${fields}")
    string(JSON store SET "${store}" LocalData "\"${record}\"")
    file(WRITE "${OUT}/data/userdata.json" "${store}")
    play(dec10 2026-12-10 "${intro}click 59\nwait 2\ndump dec10.json\n")
    expect_saved(dec10.json 4 "${days}")
    expect_saved(dec10.json 8 4)

    # The first day of the next month: a new, empty cycle.
    play(jan01 2027-01-01 "${intro}dump jan01.json\n")
    expect_cycle_start(jan01.json 20270001)
    signed_days(days)
    expect_saved(jan01.json 4 "${days}")
    expect_saved(jan01.json 5 "0+0+0+0")

    # The clock set back before the cycle keeps it, and the calendar has nothing to sign.
    play(jan01-signed 2027-01-01 "${intro}${sign}dump jan01-signed.json\n")
    signed_days(days 0)
    play(back 2026-12-20 "${intro}dump back.json\n")
    expect_cycle_start(back.json 20270001)
    expect_saved(back.json 4 "${days}")
    expect_children(back.json "Node;Armature;ParticleBatch;GiftLayer;DailyAttendanceLayer-")
else()
    message(FATAL_ERROR "PART must be newcomer or month")
endif()
