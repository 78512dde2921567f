# Installing the desktop game, laid out as Debian lays out games: the executable in games/, its
# resources in share/games/dorvanteel (found relative to the executable, so the prefix can
# move), the menu entry with its icons, the software-centre entry, the manual page, and the
# copyright and changelog. Then the Debian package of all that (scripts/package.sh).

include(GNUInstallDirs)
set(DORVANTEEL_INSTALL_BINDIR games CACHE PATH "Where the executable goes, under the prefix")
set(DORVANTEEL_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games CACHE PATH
    "Where the folder of the game's resources goes, under the prefix")
set(DORVANTEEL_MAINTAINER "Dorvanteel developers <maintainers@dorvanteel.org>" CACHE STRING
    "Who answers for the package and its bugs, as Name <address>")
set(DORVANTEEL_HOMEPAGE "https://dorvanteel.org" CACHE STRING "The game's home page")
set(DORVANTEEL_SCREENSHOT_URL "${DORVANTEEL_HOMEPAGE}/screenshots" CACHE STRING
    "Where desktop/screenshots/*.png are published, for the software-centre entry")
option(DORVANTEEL_SYSTEM_FONTS
    "Link the fonts Debian ships to the system's files instead of installing copies" OFF)
# The day this version was released, for the changelog, the manual page and the entry.
set(DORVANTEEL_RELEASE_DATE 2026-12-26)
execute_process(COMMAND date -u -R -d "${DORVANTEEL_RELEASE_DATE} 12:00"
    OUTPUT_VARIABLE DORVANTEEL_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(data_dir "${DORVANTEEL_INSTALL_DATADIR}/dorvanteel")
file(RELATIVE_PATH installed_root "${CMAKE_INSTALL_PREFIX}/${DORVANTEEL_INSTALL_BINDIR}"
    "${CMAKE_INSTALL_PREFIX}/${data_dir}")
target_compile_definitions(dorvanteel PRIVATE DORVANTEEL_INSTALLED_ROOT="${installed_root}")
install(TARGETS dorvanteel RUNTIME DESTINATION ${DORVANTEEL_INSTALL_BINDIR})

# The resources' fonts that Debian ships, as resource file, system file and package: with
# DORVANTEEL_SYSTEM_FONTS the package depends on the package and links to its file (relative, as
# Debian links within /usr; made at install time, where the prefix is known). The Chinese
# glyphs' font stays a subset: 25 kB of the 4.9 MB collection it is cut from.
set(DORVANTEEL_DEBIAN_FONTS
    "Font/Quicksand-Bold.ttf|/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf|fonts-quicksand")
set(linked_fonts "")
set(font_packages "")
set(font_links "")
if(DORVANTEEL_SYSTEM_FONTS)
    foreach(entry ${DORVANTEEL_DEBIAN_FONTS})
        string(REPLACE "|" ";" entry "${entry}")
        list(GET entry 0 resource)
        list(GET entry 1 system_file)
        list(GET entry 2 package)
        get_filename_component(name "${resource}" NAME)
        list(APPEND linked_fonts PATTERN "${name}" EXCLUDE)
        list(APPEND font_packages ${package})
        string(APPEND font_links "
            set(link \"\${CMAKE_INSTALL_PREFIX}/${data_dir}/res/${resource}\")
            get_filename_component(folder \"\${link}\" DIRECTORY)
            file(RELATIVE_PATH target \"\${folder}\" \"${system_file}\")
            message(STATUS \"Linking: \${link} -> \${target}\")
            file(CREATE_LINK \"\${target}\" \"\$ENV{DESTDIR}\${link}\" SYMBOLIC)")
    endforeach()
endif()
install(DIRECTORY res DESTINATION ${data_dir}
    PATTERN licenses EXCLUDE PATTERN *.md EXCLUDE ${linked_fonts})
if(font_links)
    install(CODE "${font_links}")
endif()

install(FILES desktop/dorvanteel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 24 32 48 64 128 256 512)
    install(FILES desktop/icons/dorvanteel-${size}.png RENAME dorvanteel.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The software-centre entry, with the screenshots the resource generator took.
set(generated "${CMAKE_BINARY_DIR}/desktop")
file(READ desktop/screenshots/screenshots.xml DORVANTEEL_SCREENSHOTS)
string(CONFIGURE "${DORVANTEEL_SCREENSHOTS}" DORVANTEEL_SCREENSHOTS @ONLY)
set(metainfo org.dorvanteel.Dorvanteel.metainfo.xml)
configure_file(desktop/${metainfo}.in ${generated}/${metainfo} @ONLY)
install(FILES ${generated}/${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the changelog, compressed as Debian wants them (the most, no time stamp).
set(DORVANTEEL_INSTALLED_RES "${CMAKE_INSTALL_PREFIX}/${data_dir}/res")
configure_file(desktop/dorvanteel.6.in ${generated}/dorvanteel.6 @ONLY)
configure_file(desktop/changelog.in ${generated}/changelog @ONLY)
foreach(file dorvanteel.6 changelog)
    add_custom_command(OUTPUT ${generated}/${file}.gz
        COMMAND sh -c "gzip -9nc '${generated}/${file}' > '${generated}/${file}.gz'"
        DEPENDS ${generated}/${file} VERBATIM)
    list(APPEND compressed ${generated}/${file}.gz)
endforeach()
add_custom_target(desktop_documents ALL DEPENDS ${compressed})
install(FILES ${generated}/dorvanteel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES desktop/copyright ${generated}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/dorvanteel)

# The Debian package; its dependencies are the packages of the shared libraries the executable
# links, as dpkg-shlibdeps finds them, and the font packages linked to.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dorvanteel)
set(CPACK_PACKAGE_CONTACT "${DORVANTEEL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bubble shooter with a physics bonus stage")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Aim and fire coloured bubbles at the board and clear groups of three or more.\n"
    "Everything cleared or cut loose tumbles into a physics stage, bounces off a\n"
    "cheering squad and lands in scoring basins. 39 levels with stars and lives,\n"
    "boosters, a shop, gift packs, a daily sign-in and an upgrade chest.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DORVANTEEL_HOMEPAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS ${font_packages})
# The prefix the manual page names: scripts/package.sh builds for /usr.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
include(CPack)
