# SPDX-License-Identifier: MIT
# The version of both programs comes from project(... VERSION ...) alone: a generated header
# carries it to src/platform/version.cpp (--version, the title window) and CPack takes it from
# the same variable for the package.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${CMAKE_BINARY_DIR}/generated/gridvane_version.h @ONLY)
add_library(gridvane_version INTERFACE)
target_include_directories(gridvane_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
