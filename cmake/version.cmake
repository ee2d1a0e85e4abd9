# SPDX-License-Identifier: MIT
# The version of both programs comes from project(... VERSION ...) alone: a generated header
# carries it to src/platform/version.cpp (--version, the title window) and CPack takes it from
# the same variable for the package.
# Who maintains this build of the programs: the package's Maintainer field and the bug address
# at the end of every --help. A distributor sets it to its own address.
set(GRIDVANE_MAINTAINER "The Gridvane developers <gridvane@example.org>"
    CACHE STRING "maintainer of the programs and the package, as \"Name <address>\"")
string(REGEX REPLACE "^.*<([^>]+)>.*$" "\\1" GRIDVANE_BUG_ADDRESS "${GRIDVANE_MAINTAINER}")
# The day this version was released: the manual pages' date and the package's changelog entry.
set(GRIDVANE_RELEASE_DATE 2027-01-04)
# The Debian revision of the package of this version.
set(GRIDVANE_PACKAGE_RELEASE 1)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${CMAKE_BINARY_DIR}/generated/gridvane_version.h @ONLY)
add_library(gridvane_version INTERFACE)
target_include_directories(gridvane_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
