# Installs the game into a scratch prefix, moves the prefix, and starts the game from another
# folder: it must reach its title with its own installed resources, missing none, and still let
# --res-dir come first. Called by CTest with -DBUILD=<build folder> -DOUT=<scratch folder>.

file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${OUT}/staged"
    RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "install failed: ${err}")
endif()
file(RENAME "${OUT}/staged" "${OUT}/moved")
set(prefix "${OUT}/moved")
set(metainfo share/metainfo/org.dorvanteel.Dorvanteel.metainfo.xml)
foreach(file games/dorvanteel share/applications/dorvanteel.desktop
        share/icons/hicolor/256x256/apps/dorvanteel.png ${metainfo}
        share/man/man6/dorvanteel.6.gz share/doc/dorvanteel/copyright
        share/doc/dorvanteel/changelog.gz share/games/dorvanteel/res/Font/Quicksand-Bold.ttf)
    if(NOT EXISTS "${prefix}/${file}")
        message(FATAL_ERROR "the install lacks ${file}")
    endif()
endforeach()
if(APPSTREAMCLI)
    execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net "${prefix}/${metainfo}"
        RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "the installed software-centre entry is not valid:\n${out}")
    endif()
endif()

# Marks the title layout's first button with a tag, so a click on it proves whose copy was read.
set(layouts "${prefix}/share/games/dorvanteel/res")
function(mark_title_layout folder tag)
    file(READ "${layouts}/StartNode.csb" layout)
    string(JSON layout SET "${layout}" root children 0 tag ${tag})
    file(WRITE "${folder}/StartNode.csb" "${layout}")
endfunction()
mark_title_layout("${OUT}/mods" 4343)
mark_title_layout("${layouts}" 4242)

file(MAKE_DIRECTORY "${OUT}/elsewhere")
function(run_installed script_text)
    file(WRITE "${OUT}/play.txt" "${script_text}")
    execute_process(
        COMMAND "${prefix}/games/dorvanteel" --headless --data-dir data --script "${OUT}/play.txt"
            ${ARGN}
        WORKING_DIRECTORY "${OUT}/elsewhere"
        RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "the installed game exited ${code}:\n${out}\n${err}")
    endif()
    if("${out}${err}" MATCHES "[^\n]*(missing|cannot read file|refused file name)[^\n]*")
        message(FATAL_ERROR "the installed game lacks a resource: ${CMAKE_MATCH_0}")
    endif()
endfunction()

# The title plays its intro (every armature, sheet and particle file is registered on the way),
# then the installed layout's marked button takes a click.
run_installed("wait 200\ndump title.json\nclick 4242\n")
file(READ "${OUT}/title.json" state)
string(JSON scene GET "${state}" scene)
if(NOT scene STREQUAL "LoginScene")
    message(FATAL_ERROR "the installed game shows ${scene}, not the title")
endif()

# --res-dir still comes before the installed resources.
run_installed("wait 2\nclick 4343\n" --res-dir "${OUT}/mods")
