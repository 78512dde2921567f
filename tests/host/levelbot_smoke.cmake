# The play-testing bot on the first level: two runs give the same report, the strong player and
# the expert win the shipped level, the check fails once the level's tables leave it unwinnable,
# and levels that are not there are refused.
# Called by CTest with -DBOT=<levelbot> -DSRC=<source folder> -DOUT=<scratch folder>.

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")

function(run_bot name expected_code)
    execute_process(
        COMMAND "${BOT}" --levels 1 --runs 2 --jobs 2 --players strong,expert
            --report "${OUT}/${name}.csv" ${ARGN}
        RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
    if(NOT code EQUAL expected_code)
        message(FATAL_ERROR "${name}: expected exit ${expected_code}, got ${code}\n${out}\n${err}")
    endif()
endfunction()

run_bot(first 0 --check)
run_bot(second 0 --check)
file(READ "${OUT}/first.csv" first)
file(READ "${OUT}/second.csv" second)
if(NOT first STREQUAL second)
    message(FATAL_ERROR "two runs of the bot gave different reports:\n${first}\n---\n${second}")
endif()

# The same level with one shot cannot be won: the check must say so.
file(COPY "${SRC}/res/csv/ModeSetSingle.csv" DESTINATION "${OUT}/tables/csv")
file(READ "${OUT}/tables/csv/ModeSetSingle.csv" levels)
# The table's lines end in CR LF, which the game's reader needs and CMake's reading may drop.
string(REPLACE "\r\n" "\n" levels "${levels}")
string(REGEX REPLACE "\n1,([^,]*),([^,]*),[0-9]+," "\n1,\\1,\\2,1," levels "${levels}")
string(REPLACE "\n" "\r\n" levels "${levels}")
file(WRITE "${OUT}/tables/csv/ModeSetSingle.csv" "${levels}")
run_bot(unwinnable 1 --check --players strong --tables "${OUT}/tables")

# Levels past the last one are refused with the usage, not played.
execute_process(COMMAND "${BOT}" --levels 38-40 --runs 1
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT code EQUAL 2 OR NOT err MATCHES "usage: levelbot")
    message(FATAL_ERROR "--levels 38-40: expected exit 2 and the usage, got ${code}\n${out}\n${err}")
endif()
