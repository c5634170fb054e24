#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian package Ondrel needs to build, test and run. Safe to run again:
# packages already present are left alone.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  clang  # CI builds with it too, to catch what GCC does not warn about
  libgtest-dev libbenchmark-dev
  qt6-base-dev libgl-dev libglib2.0-dev
  qt6-wayland  # runs natively in a Wayland session, without XWayland
  weston  # a headless compositor for the Wayland tests
  shared-mime-info fonts-dejavu-core
  xvfb xauth x11-utils
  openbox  # a real window manager, for the test of what it offers on dialogs
  libxcb1-dev  # a test pings the window as a window manager does
  strace  # the write-out order test watches the system calls
  # make package, and the checks of what it installs
  dpkg-dev file appstream desktop-file-utils man-db groff-base lintian
  dbus-daemon  # a private session bus for the notification tests
  fuse3 libfuse3-dev  # the slow file system of the polling tests and benchmarks
)

source "$(dirname "$0")/install-packages.sh"
install_missing_packages "${packages[@]}"
