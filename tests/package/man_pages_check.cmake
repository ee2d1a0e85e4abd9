# SPDX-License-Identifier: MIT
# The manual pages as the source tree holds them carry the project's version and release date in
# their .TH line (so `man ./man/gridvane.1` is right) and no placeholder of the build.
# cmake -DMAN_DIR=... -DVERSION=... -DDATE=... -P man_pages_check.cmake
file(GLOB pages ${MAN_DIR}/*.[0-9])
if(NOT pages)
  message(FATAL_ERROR "no manual pages in ${MAN_DIR}")
endif()
foreach(page ${pages})
  file(READ ${page} text)
  if(NOT text MATCHES "\n\\.TH [^ ]+ [0-9] \"${DATE}\" \"Gridvane ${VERSION}\"")
    message(FATAL_ERROR "${page}: its .TH line does not give \"${DATE}\" \"Gridvane ${VERSION}\"")
  endif()
  if(text MATCHES "@[A-Za-z_]+@")
    message(FATAL_ERROR "${page}: holds a build placeholder (${CMAKE_MATCH_0})")
  endif()
endforeach()
