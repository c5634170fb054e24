# SPDX-License-Identifier: GPL-3.0-or-later
# The real program's command line and its ways to reach a running copy, from the outside
# (tests/system/command_line.sh).
if(TARGET ondrel)
  add_test(NAME CommandLine COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/command_line.sh
                                    $<TARGET_FILE:ondrel> $<TARGET_FILE:ondrel_recorder>)
  # The script keeps its own deadline for each step and says which one was missed; the
  # timeout only stops a script that hangs regardless.
  set_tests_properties(CommandLine PROPERTIES TIMEOUT 300 ENVIRONMENT
    "${sanitizer_environment}")
endif()
