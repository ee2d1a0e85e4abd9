# SPDX-License-Identifier: MIT
# What `cmake --install` puts where (GNU directory names, so a prefix of /usr or /usr/local
# gives the usual places): the three programs, their manual pages, the bash completion, and in
# the documentation directory the README, the copyright (Debian's machine-readable form, the
# licence in full) and the package's changelog. The help texts and the rating table that
# gridvane-setup writes into a league are built into it.
include(GNUInstallDirs)

install(TARGETS gridvane gridvane-setup gridvane-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Bash completion, where bash-completion loads it on demand: a file named after each program.
foreach(program gridvane gridvane-setup gridvane-tool)
  install(FILES ${CMAKE_SOURCE_DIR}/completion/gridvane.bash
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${program})
endforeach()

find_program(GV_GZIP gzip)

# The date of the release in the forms the manual pages and the changelog want.
string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${GRIDVANE_RELEASE_DATE}")
set(GV_YEAR ${CMAKE_MATCH_1})
math(EXPR GV_MONTH "${CMAKE_MATCH_2}")
math(EXPR GV_DAY "${CMAKE_MATCH_3}")
# The weekday (Sakamoto's method; 0 is Sunday).
set(GV_MONTH_OFFSETS 0 3 2 5 0 3 5 1 4 6 2 4)
math(EXPR GV_INDEX "${GV_MONTH} - 1")
list(GET GV_MONTH_OFFSETS ${GV_INDEX} GV_OFFSET)
set(GV_Y ${GV_YEAR})
if(GV_MONTH LESS 3)
  math(EXPR GV_Y "${GV_Y} - 1")
endif()
math(EXPR GV_WEEKDAY
     "(${GV_Y} + ${GV_Y} / 4 - ${GV_Y} / 100 + ${GV_Y} / 400 + ${GV_OFFSET} + ${GV_DAY}) % 7")
set(GV_WEEKDAYS Sun Mon Tue Wed Thu Fri Sat)
list(GET GV_WEEKDAYS ${GV_WEEKDAY} GV_WEEKDAY_NAME)
set(GV_MONTH_NAMES Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET GV_MONTH_NAMES ${GV_INDEX} GV_MONTH_NAME)
set(GV_DAY2 ${CMAKE_MATCH_3})
set(GV_RFC_DATE "${GV_WEEKDAY_NAME}, ${GV_DAY2} ${GV_MONTH_NAME} ${GV_YEAR} 12:00:00 +0000")

# The manual pages. In the source tree they carry the version and date themselves (so a page
# read from there is right); the build writes the .TH line from the project's own, and the test
# ManualPages.CarryTheVersionAndDate holds the source to it. Compressed as Debian installs them.
set(GV_MAN_PAGES gridvane.1 gridvane-setup.1 gridvane-tool.1 gridvane.ini.5)
set(GV_MAN_OUTPUTS)
foreach(page ${GV_MAN_PAGES})
  file(READ ${CMAKE_SOURCE_DIR}/man/${page} text)
  string(REGEX REPLACE "\n\\.TH ([^ ]+) ([0-9]) \"[^\"]*\" \"Gridvane [^\"]*\""
         "\n.TH \\1 \\2 \"${GRIDVANE_RELEASE_DATE}\" \"Gridvane ${PROJECT_VERSION}\"" text "${text}")
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/man/${page} CONTENT "${text}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/${page})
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

# The copyright in Debian's machine-readable form: the LICENSE file's holder and its text.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE GV_LICENSE)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" _ "${GV_LICENSE}")
set(GV_COPYRIGHT_HOLDER "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]+\n\n" "" GV_LICENSE_TEXT "${GV_LICENSE}")
string(STRIP "${GV_LICENSE_TEXT}" GV_LICENSE_TEXT)
string(REPLACE "\n\n" "\n.\n" GV_LICENSE_TEXT "${GV_LICENSE_TEXT}")
string(REPLACE "\n" "\n " GV_LICENSE_TEXT "${GV_LICENSE_TEXT}")
file(WRITE ${CMAKE_BINARY_DIR}/doc/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: gridvane
Upstream-Contact: ${GRIDVANE_MAINTAINER}

Files: *
Copyright: ${GV_COPYRIGHT_HOLDER}
License: Expat

License: Expat
 ${GV_LICENSE_TEXT}
")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)

# The package's changelog: one entry for this version, signed by the maintainer.
file(WRITE ${CMAKE_BINARY_DIR}/doc/changelog.Debian
"gridvane (${PROJECT_VERSION}-${GRIDVANE_PACKAGE_RELEASE}) unstable; urgency=medium

  * Gridvane ${PROJECT_VERSION}, packaged from its own build (cpack).

 -- ${GRIDVANE_MAINTAINER}  ${GV_RFC_DATE}
")
set(GV_DOCS ${CMAKE_BINARY_DIR}/doc/copyright ${CMAKE_SOURCE_DIR}/README.md)
if(GV_GZIP)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz
    COMMAND ${GV_GZIP} -9nkf ${CMAKE_BINARY_DIR}/doc/changelog.Debian
    DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.Debian VERBATIM)
  list(APPEND GV_MAN_OUTPUTS ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz)
  list(APPEND GV_DOCS ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz)
endif()
add_custom_target(gridvane_man ALL DEPENDS ${GV_MAN_OUTPUTS})
install(FILES ${GV_DOCS} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/cmake/package/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME gridvane)
