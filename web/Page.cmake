# The compiled game for the browser: its script and wasm, with our page's scripts run before the
# game's own. web/site.mjs then lays out the published folder, with the resources in packages
# (scripts/build-web.sh runs both).
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS web/*.cpp)
add_executable(dorvanteel ${WEB_SOURCES} desktop/Options.cpp)
target_include_directories(dorvanteel PRIVATE desktop)
target_link_libraries(dorvanteel PRIVATE game)
dorvanteel_warnings(dorvanteel)
set(WEB_PAGE_SCRIPTS page sound screen rest offline)
list(TRANSFORM WEB_PAGE_SCRIPTS PREPEND ${CMAKE_SOURCE_DIR}/web/)
list(TRANSFORM WEB_PAGE_SCRIPTS APPEND .js)
# Relinking when a page script changes takes it in.
set_target_properties(dorvanteel PROPERTIES SUFFIX .js LINK_DEPENDS
    "${WEB_PAGE_SCRIPTS};${CMAKE_SOURCE_DIR}/web/library-functions.json")
foreach(script ${WEB_PAGE_SCRIPTS})
    target_link_options(dorvanteel PRIVATE "SHELL:--pre-js ${script}")
endforeach()
target_link_options(dorvanteel PRIVATE
    # The packages' loaders (web/site.mjs) fill the file system before the game starts.
    -sFORCE_FILESYSTEM=1
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=FS,ccall,addRunDependency,removeRunDependency
    # SDL's audio needs these two at run time; the file keeps CMake away from their "$".
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json)
