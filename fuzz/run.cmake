# Runs one fuzz target on a scratch corpus seeded from its globs, for DORVANTEEL_FUZZ_SECONDS
# (default 3) seconds; fails on a crash, a sanitizer report, a leak, a hang or a memory blow-up,
# printing the end of the fuzzer's report. Inputs that broke it are kept in the scratch folder.
# Called by CTest with -DFUZZER=<target> -DSRC=<source folder> -DSEEDS=<globs> -DWORK=<folder>.
# The short run of the tests starts from the seeds alone and draws the same mutations every
# time (a fixed seed), so that it fails only on what the code changed; longer runs draw new ones
# and keep growing the corpus they found.
set(seconds 3)
set(seed -seed=1)
set(corpus "${WORK}/smoke-corpus")
file(REMOVE_RECURSE "${corpus}")
if(DEFINED ENV{DORVANTEEL_FUZZ_SECONDS})
    set(seconds $ENV{DORVANTEEL_FUZZ_SECONDS})
    set(seed)
    set(corpus "${WORK}/corpus")
endif()
file(MAKE_DIRECTORY "${corpus}")
foreach(glob ${SEEDS})
    file(GLOB seeds "${SRC}/${glob}")
    if(NOT seeds)
        message(FATAL_ERROR "no seeds match ${glob}")
    endif()
    file(COPY ${seeds} DESTINATION "${corpus}")
endforeach()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1"
        "${FUZZER}" ${seed} -max_total_time=${seconds} -timeout=10 -rss_limit_mb=2048 -max_len=65536
        -print_final_stats=1 "${corpus}"
    WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
    string(LENGTH "${err}" length)
    if(length GREATER 6000)
        math(EXPR start "${length} - 6000")
        string(SUBSTRING "${err}" ${start} -1 err)
    endif()
    message(FATAL_ERROR "${FUZZER} failed (${code}); the input is kept in ${WORK}\n${err}")
endif()
string(REGEX MATCH "stat::number_of_executed_units: [0-9]+" runs "${err}")
message(STATUS "${runs}")
