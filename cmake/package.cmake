# `make package`: a Debian package of what `cmake --install` puts in place, its dependencies
# worked out from the shared libraries the program links (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ondrel)
set(CPACK_PACKAGE_VENDOR "Ondrel")
set(CPACK_PACKAGE_CONTACT "Ondrel developers <ondrel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "run a command whenever a watched file is saved")
set(CPACK_PACKAGE_DESCRIPTION
    "Ondrel keeps a list of watched files in one small window and runs each file's command \
line whenever its last-write date and time change. It also runs without a display \
(ondrel --headless), for example as a systemd user service.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Plugins that no library links but the program loads: Qt's Wayland platform, so that Ondrel
# runs natively in a Wayland session without XWayland.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-wayland")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
