# SPDX-License-Identifier: GPL-3.0-or-later
# The slow file system: a FUSE mirror of a directory that answers after a fixed delay, with a
# hang switch per path, for the tests and benchmarks of polling over slow mounts.
include_guard(GLOBAL)
pkg_check_modules(FUSE3 REQUIRED IMPORTED_TARGET fuse3)
add_executable(ondrel_slow_fs ${PROJECT_SOURCE_DIR}/tests/support/slow_fs/main.cpp)
target_link_libraries(ondrel_slow_fs PRIVATE PkgConfig::FUSE3)
