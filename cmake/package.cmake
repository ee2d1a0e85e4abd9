# SPDX-License-Identifier: MIT
# The Debian package (cpack -G DEB in the build directory, or the `package` target):
# gridvane_<version>-1_<arch>.deb with the installed files under /usr, its library dependencies
# found by dpkg-shlibdeps, the copyright in Debian's machine-readable form and the package's
# changelog.Debian.gz (cmake/install.cmake), clean for `lintian --pedantic`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gridvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${GRIDVANE_PACKAGE_RELEASE})
set(CPACK_PACKAGE_VENDOR "The Gridvane developers")
set(CPACK_PACKAGE_CONTACT "${GRIDVANE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GRIDVANE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "league manager of a fantasy-football league, in an 80x25 terminal")
# Lines of at most 79 characters: the package tools show them as they stand.
set(CPACK_PACKAGE_DESCRIPTION
    "Gridvane runs a fantasy-football league for its commissioner: rosters and
lineups, weekly statistics, category standings, league records, the prize
fund, trades, free agents, the newsletter and the season close-out, in a
keyboard-driven full-screen terminal program of 80 columns by 25 rows.

gridvane-setup writes a new league or a demo league; gridvane-tool checks,
exports (CSV, JSON, HTML), imports a week's statistics, backs up and restores
a league's files from the command line. Printouts go to a print file, a
printer device or a print command such as lp.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client")
include(CPack)
