# Every option the game's --help lists is described in its manual page, and the page names no
# option the game lacks. Called by CTest with -DEXE=<dorvanteel> -DPAGE=<the configured page>.

execute_process(COMMAND "${EXE}" --help OUTPUT_VARIABLE usage RESULT_VARIABLE code TIMEOUT 60)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "--help exited ${code}")
endif()
string(REGEX MATCHALL "\n  --[a-z-]+" listed "${usage}")
string(REPLACE "\n  " "" listed "${listed}")

# The page writes an option's dashes as "\-"; each option's entry is a tagged paragraph.
file(READ "${PAGE}" page)
string(REPLACE "\\-" "-" page "${page}")
string(REGEX MATCHALL "\\.TP\n\\.BI? --[a-z-]+" described "${page}")
string(REGEX REPLACE "\\.TP\n\\.BI? " "" described "${described}")

list(SORT listed)
list(SORT described)
list(REMOVE_DUPLICATES described)
if(NOT listed STREQUAL described)
    message(FATAL_ERROR "--help lists ${listed}\nthe manual page describes ${described}")
endif()
