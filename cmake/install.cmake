# SPDX-License-Identifier: MIT
# What `cmake --install` puts where (GNU directory names, so a prefix of /usr or /usr/local
# gives the usual places): the three programs, their manual pages and the licence. The help
# texts and the rating table that gridvane-setup writes into a league are built into it.
include(GNUInstallDirs)

install(TARGETS gridvane gridvane-setup gridvane-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual pages carry the version; they are compressed as Debian installs them.
find_program(GV_GZIP gzip)
set(GV_MAN_PAGES gridvane.1 gridvane-setup.1 gridvane-tool.1 gridvane.ini.5)
set(GV_MAN_OUTPUTS)
foreach(page ${GV_MAN_PAGES})
  configure_file(${CMAKE_SOURCE_DIR}/man/${page} ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
  string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${page})
  if(GV_GZIP)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.gz
      COMMAND ${GV_GZIP} -9nkf ${CMAKE_BINARY_DIR}/man/${page}
      DEPENDS ${CMAKE_BINARY_DIR}/man/${page} VERBATIM)
    list(APPEND GV_MAN_OUTPUTS ${CMAKE_BINARY_DIR}/man/${page}.gz)
    install(FILES ${CMAKE_BINARY_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  else()
    install(FILES ${CMAKE_BINARY_DIR}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  endif()
endforeach()
add_custom_target(gridvane_man ALL DEPENDS ${GV_MAN_OUTPUTS})

install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
