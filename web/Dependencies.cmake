# The browser build finds its libraries in the prefix scripts/web-deps.sh builds from Debian's
# sources. Their static CMake packages need two mends: SDL2_image's asks for the JPEG and PNG
# packages although its stb backend reads both itself, and SDL2_image, SDL2_mixer and SDL2_ttf
# define only their "-static" targets.
add_library(JPEG::JPEG INTERFACE IMPORTED)
add_library(PNG::PNG INTERFACE IMPORTED)
foreach(part image mixer ttf)
    find_package(SDL2_${part} REQUIRED)
    if(NOT TARGET SDL2_${part}::SDL2_${part})
        add_library(SDL2_${part}::SDL2_${part} ALIAS SDL2_${part}::SDL2_${part}-static)
    endif()
endforeach()

# Exceptions stay on (a damaged layout is caught, as on the desktop), in the browser's own form.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
