# Installing like a desktop game, and the .deb package built from the same rules.
# Included at the end of the top-level CMakeLists.txt, after every target is defined.
include(GNUInstallDirs)

# The date of the release named by the project's version, for the AppStream metadata.
set(WALKERHUNT_RELEASE_DATE 2026-12-23)
# Where the project and its screenshot are published: a packager sets these to the real
# addresses. dist/screenshot.png is frame 60 of examples/demo.script (--headless
# --screenshot 60:FILE), enlarged 5 x 6 to 1600x1200, the screen's 4:3 shape.
set(WALKERHUNT_HOMEPAGE https://github.com/walkerhunt/walkerhunt CACHE STRING "The project's home page")
set(WALKERHUNT_SCREENSHOT_URL https://raw.githubusercontent.com/walkerhunt/walkerhunt/main/dist/screenshot.png
    CACHE STRING "Where dist/screenshot.png is published, for the AppStream metadata")

set(WALKERHUNT_ICON_SIZES 64 128 256)
add_subdirectory(tools/icon)

configure_file(dist/io.github.walkerhunt.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/io.github.walkerhunt.metainfo.xml @ONLY)

install(TARGETS walkerhunt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES dist/walkerhunt.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/io.github.walkerhunt.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${WALKERHUNT_ICON_SIZES})
  install(FILES ${PROJECT_BINARY_DIR}/icons/${size}x${size}/walkerhunt.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(WALKERHUNT_CONTACT "walkerhunt developers <walkerhunt@users.noreply.github.com>")

# Files compressed as Debian ships its documentation: wh_gzip(FILE) makes FILE.gz.
function(wh_gzip file)
  add_custom_command(OUTPUT ${file}.gz
                     COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${file}.gz
                             -P ${PROJECT_SOURCE_DIR}/cmake/gzip.cmake
                     DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/gzip.cmake)
endfunction()

# The manual page walkerhunt.6, written into the build tree from the option table.
wh_gzip(${PROJECT_BINARY_DIR}/walkerhunt.6)
install(FILES ${PROJECT_BINARY_DIR}/walkerhunt.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The licence as Debian's machine-readable copyright file, from LICENSE: its copyright line,
# then its text with each line indented and each empty line a lone " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE WALKERHUNT_LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
if(NOT WALKERHUNT_LICENSE MATCHES "\nCopyright [(]c[)] ([^\n]+)\n\n(Permission .*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE has no copyright line followed by the licence's text")
endif()
set(WALKERHUNT_COPYRIGHT ${CMAKE_MATCH_1})
string(REPLACE "\n\n" "\n.\n" WALKERHUNT_LICENSE_TEXT "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " WALKERHUNT_LICENSE_TEXT " ${WALKERHUNT_LICENSE_TEXT}")
configure_file(dist/debian/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)

# The changelog, in Debian's format, from the project's version and its release date.
execute_process(COMMAND date -u -R -d "${WALKERHUNT_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE WALKERHUNT_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(dist/debian/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
wh_gzip(${PROJECT_BINARY_DIR}/changelog)
install(FILES ${PROJECT_BINARY_DIR}/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

add_custom_target(walkerhunt_docs ALL
                  DEPENDS ${PROJECT_BINARY_DIR}/walkerhunt.6.gz ${PROJECT_BINARY_DIR}/changelog.gz)
add_dependencies(walkerhunt_docs walkerhunt_manpage)
# The play command builds only the program: it brings the installed files along.
add_dependencies(walkerhunt walkerhunt_icons walkerhunt_docs)

# cpack in the build tree makes walkerhunt_VERSION_ARCH.deb; its Depends come from the
# libraries the program links (dpkg-shlibdeps, from dpkg-dev). Its program is stripped and
# lives in /usr/games (cmake/deb_games.cmake, with CPACK_WALKERHUNT_STRIP).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME walkerhunt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${WALKERHUNT_CONTACT})
set(CPACK_WALKERHUNT_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_games.cmake)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wireframe arcade game: shoot the walker before it reaches you")
set(CPACK_PACKAGE_HOMEPAGE_URL ${WALKERHUNT_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The long description; dpkg shows the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A small wireframe arcade game for a 320x200, 16-colour screen. You pilot a
craft low over a jagged ridge while a four-legged walker strides nearer and
fires bolts that home on your guns. It plays in a desktop window (SDL2) or in
a text terminal, and every game can be recorded and replayed exactly.")
include(CPack)
