# SPDX-License-Identifier: GPL-3.0-or-later
# Pings a window as a window manager does and tells how long its answers took: for the tests
# and benchmarks of a window that must answer while the program waits for a slow mount.
include_guard(GLOBAL)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
add_executable(ondrel_x11_pinger ${PROJECT_SOURCE_DIR}/tests/support/x11_pinger/main.cpp)
target_link_libraries(ondrel_x11_pinger PRIVATE PkgConfig::XCB)
target_include_directories(ondrel_x11_pinger PRIVATE ${PROJECT_SOURCE_DIR})
