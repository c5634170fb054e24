# SPDX-License-Identifier: GPL-3.0-or-later
# The slow file system, for the tests of polling over slow mounts.
include(${PROJECT_SOURCE_DIR}/cmake/slow_fs.cmake)
add_dependencies(ondrel_tests ondrel_slow_fs)
target_compile_definitions(ondrel_tests PRIVATE
                           ONDREL_SLOW_FS_PATH="$<TARGET_FILE:ondrel_slow_fs>")

if(TARGET ondrel)
  add_test(NAME System.hung-mount
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/hung_mount.sh $<TARGET_FILE:ondrel>
                   $<TARGET_FILE:ondrel_recorder> $<TARGET_FILE:ondrel_slow_fs>)
  # The leak check at exit stops every thread first, which a thread that the kernel holds
  # never lets it do: the check would hold the end of the program.
  set_tests_properties(System.hung-mount PROPERTIES TIMEOUT 120
                       ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()

if(TARGET ondrel)
  add_test(NAME System.requests-during-wait
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/requests_during_wait.sh
                   $<TARGET_FILE:ondrel> $<TARGET_FILE:ondrel_recorder>
                   $<TARGET_FILE:ondrel_slow_fs>)
  set_tests_properties(System.requests-during-wait PROPERTIES TIMEOUT 120
                       ENVIRONMENT "${sanitizer_environment}")
endif()

# Pings a window as a window manager does, for the test of the window answering while a pass
# waits for a slow mount.
include(${PROJECT_SOURCE_DIR}/cmake/x11_pinger.cmake)
if(TARGET ondrel)
  add_test(NAME System.ping-during-wait
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/ping_during_wait.sh
                   $<TARGET_FILE:ondrel> $<TARGET_FILE:ondrel_recorder>
                   $<TARGET_FILE:ondrel_slow_fs> $<TARGET_FILE:ondrel_x11_pinger>)
  set_tests_properties(System.ping-during-wait PROPERTIES TIMEOUT 120
                       ENVIRONMENT "${sanitizer_environment}")
endif()
