# Installing like a desktop game, and the .deb package built from the same rules.
# Included at the end of the top-level CMakeLists.txt, after every target is defined.
include(GNUInstallDirs)

# The date of the release named by the project's version, for the AppStream metadata.
set(WH_RELEASE_DATE 2026-12-23)
# Where the project and its screenshot are published: a packager sets these to the real
# addresses. dist/screenshot.png is frame 60 of examples/demo.script (--headless
# --screenshot 60:FILE), enlarged 5 x 6 to 1600x1200, the screen's 4:3 shape.
set(WH_HOMEPAGE https://github.com/walkerhunt/walkerhunt CACHE STRING "The project's home page")
set(WH_SCREENSHOT_URL https://raw.githubusercontent.com/walkerhunt/walkerhunt/main/dist/screenshot.png
    CACHE STRING "Where dist/screenshot.png is published, for the AppStream metadata")

set(WH_ICON_SIZES 64 128 256)
add_subdirectory(tools/icon)

configure_file(dist/io.github.walkerhunt.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/io.github.walkerhunt.metainfo.xml @ONLY)

install(TARGETS walkerhunt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES dist/walkerhunt.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/io.github.walkerhunt.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${WH_ICON_SIZES})
  install(FILES ${PROJECT_BINARY_DIR}/icons/${size}x${size}/walkerhunt.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The play command builds only the program: it brings the installed files along.
add_dependencies(walkerhunt walkerhunt_icons walkerhunt_manpage)

# The manual page walkerhunt.6, written into the build tree from the option table.
install(FILES ${PROJECT_BINARY_DIR}/walkerhunt.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# cpack in the build tree makes walkerhunt_VERSION_ARCH.deb; its Depends come from the
# libraries the program links (dpkg-shlibdeps, from dpkg-dev).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME walkerhunt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "walkerhunt developers <walkerhunt@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wireframe arcade game: shoot the walker before it reaches you")
set(CPACK_PACKAGE_HOMEPAGE_URL ${WH_HOMEPAGE})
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
