# SPDX-License-Identifier: GPL-3.0-or-later
# The real program from the outside (tests/system/): started with a profile of its own, its
# watched files changed, ended by a signal. Each script keeps its own deadline for each step
# and says which one was missed; the test's timeout only stops a script that hangs regardless.
if(TARGET ondrel)
  add_test(NAME EndToEnd COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/end_to_end.sh
                                 $<TARGET_FILE:ondrel> $<TARGET_FILE:ondrel_recorder>)
  set_tests_properties(EndToEnd PROPERTIES TIMEOUT 240 ENVIRONMENT "${sanitizer_environment}")
  foreach(scenario missing-file-appears deleted-file-returns sigint-ends-like-sigterm
                   hand-edited-section two-copies-each-add instant-reaction)
    add_test(NAME System.${scenario}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/scenarios.sh ${scenario}
                     $<TARGET_FILE:ondrel> $<TARGET_FILE:ondrel_recorder>)
    set_tests_properties(System.${scenario} PROPERTIES TIMEOUT 180
                         ENVIRONMENT "${sanitizer_environment}")
  endforeach()
  foreach(story refused allowed)
    add_test(NAME System.run-safety-${story}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/run_safety.sh ${story}
                     $<TARGET_FILE:ondrel> $<TARGET_FILE:ondrel_recorder>)
    set_tests_properties(System.run-safety-${story} PROPERTIES TIMEOUT 180
                         ENVIRONMENT "${sanitizer_environment}")
  endforeach()
  foreach(story environment headless)
    add_test(NAME System.launch-${story}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/launch_stories.sh ${story}
                     $<TARGET_FILE:ondrel> $<TARGET_FILE:ondrel_recorder>)
    set_tests_properties(System.launch-${story} PROPERTIES TIMEOUT 180
                         ENVIRONMENT "${sanitizer_environment}")
  endforeach()
endif()

# The system calls of a write-out, watched with strace.
add_executable(ondrel_profile_writer ${CMAKE_CURRENT_SOURCE_DIR}/support/profile_writer/main.cpp)
target_link_libraries(ondrel_profile_writer PRIVATE ondrel_platform)
add_test(NAME System.write-out-order
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/write_out_order.sh
                 $<TARGET_FILE:ondrel_profile_writer>)
set_tests_properties(System.write-out-order PROPERTIES TIMEOUT 60
                     # LeakSanitizer stops the process with ptrace, which strace holds already.
                     ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")

# Saves within one two-second step, under the periodic pass alone.
if(TARGET ondrel)
  add_test(NAME System.polled-saves
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/polled_saves.sh
                   $<TARGET_FILE:ondrel> $<TARGET_FILE:ondrel_recorder>)
  set_tests_properties(System.polled-saves PROPERTIES TIMEOUT 120
                       ENVIRONMENT "${sanitizer_environment}")
endif()
