# The slow file system, for the tests of polling over slow mounts.
include(${PROJECT_SOURCE_DIR}/cmake/slow_fs.cmake)
add_dependencies(ondrel_tests ondrel_slow_fs)
target_compile_definitions(ondrel_tests PRIVATE
                           ONDREL_SLOW_FS_PATH="$<TARGET_FILE:ondrel_slow_fs>")
