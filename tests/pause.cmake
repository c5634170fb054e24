# SPDX-License-Identifier: GPL-3.0-or-later
# Pausing and resuming the real program from the outside (tests/system/pause.sh).
if(TARGET ondrel)
  add_test(NAME Pause COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/pause.sh
                              $<TARGET_FILE:ondrel> $<TARGET_FILE:ondrel_recorder>)
  # The script keeps its own deadline for each step and says which one was missed; the
  # timeout only stops a script that hangs regardless.
  set_tests_properties(Pause PROPERTIES TIMEOUT 240 ENVIRONMENT "${sanitizer_environment}")
endif()
