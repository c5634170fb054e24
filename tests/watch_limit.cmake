# SPDX-License-Identifier: GPL-3.0-or-later
# The inotify watch limit of a user namespace, named when it is reached
# (tests/system/watch_limit.sh).
if(TARGET ondrel)
  add_test(NAME System.watch-limit
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/watch_limit.sh $<TARGET_FILE:ondrel>
                   $<TARGET_FILE:ondrel_recorder>)
  # The script keeps its own deadline for each step; the timeout only stops a script that
  # hangs regardless.
  set_tests_properties(System.watch-limit PROPERTIES TIMEOUT 120 ENVIRONMENT
    "${sanitizer_environment}")
endif()
