# SPDX-License-Identifier: GPL-3.0-or-later
# One watcher per profile and the verbs that manage it, from the outside
# (tests/system/one_watcher.sh): under a virtual display, with a stand-in systemctl.
if(TARGET ondrel)
  add_test(NAME System.one-watcher
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/one_watcher.sh $<TARGET_FILE:ondrel>
                   $<TARGET_FILE:ondrel_recorder>)
  # The script keeps its own deadline for each step and says which one was missed; the
  # timeout only stops a script that hangs regardless.
  set_tests_properties(System.one-watcher PROPERTIES TIMEOUT 300 ENVIRONMENT
    "${sanitizer_environment}")
endif()
