# Run by cpack on the staged files before it builds the .deb: Debian keeps games in
# /usr/games, so the program moves there from /usr/bin and the desktop entry starts it there;
# and it ships programs stripped as dh_strip does, the compiler's notes (.comment) and the
# .note section gone too. A plain `cmake --install` keeps bin/ and the symbols.
set(stage ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT EXISTS ${stage}/bin/walkerhunt)
  message(FATAL_ERROR "no walkerhunt staged in ${stage}/bin")
endif()
file(MAKE_DIRECTORY ${stage}/games)
file(RENAME ${stage}/bin/walkerhunt ${stage}/games/walkerhunt)
file(GLOB left ${stage}/bin/*)
if(left)
  message(FATAL_ERROR "${stage}/bin holds more than the game: ${left}")
endif()
file(REMOVE_RECURSE ${stage}/bin)
execute_process(COMMAND ${CPACK_WALKERHUNT_STRIP} --remove-section=.comment --remove-section=.note
                        ${stage}/games/walkerhunt COMMAND_ERROR_IS_FATAL ANY)
set(entry ${stage}/share/applications/walkerhunt.desktop)
file(READ ${entry} text)
string(REPLACE "\nExec=walkerhunt " "\nExec=${CPACK_PACKAGING_INSTALL_PREFIX}/games/walkerhunt " moved "${text}")
if(moved STREQUAL text)
  message(FATAL_ERROR "the desktop entry ${entry} has no Exec=walkerhunt line")
endif()
file(WRITE ${entry} "${moved}")
