# The browser build of the game in build-web/: our page, the game's script and wasm, and the
# resources packed into one download. Served over HTTP, index.html starts it.
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS web/*.cpp)
add_executable(dorvanteel ${WEB_SOURCES} desktop/Options.cpp)
target_include_directories(dorvanteel PRIVATE desktop)
target_link_libraries(dorvanteel PRIVATE game)
dorvanteel_warnings(dorvanteel)
# Relinking when the page's script or a resource changes repacks them.
file(GLOB_RECURSE WEB_RESOURCES CONFIGURE_DEPENDS res/*)
set_target_properties(dorvanteel PROPERTIES SUFFIX .js LINK_DEPENDS
    "${CMAKE_SOURCE_DIR}/web/page.js;${CMAKE_SOURCE_DIR}/web/library-functions.json;${WEB_RESOURCES}")
target_link_options(dorvanteel PRIVATE
    --pre-js ${CMAKE_SOURCE_DIR}/web/page.js
    --preload-file ${CMAKE_SOURCE_DIR}/res@/res
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=FS,ccall
    # SDL's audio needs these two at run time; the file keeps CMake away from their "$".
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json)

# The page, its icons and its font beside the game.
foreach(pair "web/index.html:index.html" "desktop/icons/dorvanteel-32.png:icon-32.png"
        "desktop/icons/dorvanteel-256.png:icon-256.png" "res/Font/Quicksand-Bold.ttf:Quicksand-Bold.ttf")
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 from)
    list(GET pair 1 to)
    configure_file(${from} ${CMAKE_BINARY_DIR}/${to} COPYONLY)
endforeach()
