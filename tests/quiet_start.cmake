# SPDX-License-Identifier: GPL-3.0-or-later
# A headless start of the real program, quiet on standard error (tests/system/quiet_start.sh).
if(TARGET ondrel)
  add_test(NAME QuietStart COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/quiet_start.sh
                                   $<TARGET_FILE:ondrel> $<TARGET_FILE:ondrel_recorder>)
  # The script keeps its own deadline for each step; the timeout only stops a hung script.
  set_tests_properties(QuietStart PROPERTIES TIMEOUT 120 ENVIRONMENT "${sanitizer_environment}")
endif()
