# The slow file system: a FUSE mirror of a directory that answers after a fixed delay, with a
# hang switch per path, for the tests and benchmarks of polling over slow mounts.
pkg_check_modules(FUSE3 REQUIRED IMPORTED_TARGET fuse3)
add_executable(ondrel_slow_fs ${CMAKE_CURRENT_SOURCE_DIR}/support/slow_fs/main.cpp)
target_link_libraries(ondrel_slow_fs PRIVATE PkgConfig::FUSE3)
add_dependencies(ondrel_tests ondrel_slow_fs)
target_compile_definitions(ondrel_tests PRIVATE
                           ONDREL_SLOW_FS_PATH="$<TARGET_FILE:ondrel_slow_fs>")
