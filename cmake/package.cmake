# SPDX-License-Identifier: GPL-3.0-or-later
# `make package`: a Debian package of what `cmake --install` puts in place, its dependencies
# worked out from the shared libraries the program links (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ondrel)
set(CPACK_PACKAGE_VENDOR "Ondrel")
set(CPACK_PACKAGE_CONTACT "Ondrel maintainers <maintainers@ondrel.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "run a command whenever a watched file is saved")
# Written as the control file shows it: lines of at most 80 columns, a paragraph break ".".
set(CPACK_PACKAGE_DESCRIPTION
    "Ondrel keeps a list of watched files in one small window and runs each file's
command line whenever its last-write date and time change: a build, a viewer, a
copy, whatever the entry says. By default that is the file itself, opened with
the application the desktop associates with it.
.
Each entry has its own command line, working directory and run mode. Files on
network and user-space mounts are watched too, and a launch's outcome is kept
in a log. Ondrel also runs without a display (ondrel --headless), for example
as a systemd user service.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Plugins that no library links but the program loads: Qt's Wayland platform, so that Ondrel
# runs natively in a Wayland session without XWayland.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-wayland")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The copyright file, the change log from NEWS, the compressed manual pages, the program
# without the compilers' notes.
set(CPACK_ONDREL_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_ONDREL_STRIP "${CMAKE_STRIP}")
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/package_files.cmake")
include(CPack)
