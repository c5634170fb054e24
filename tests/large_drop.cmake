# SPDX-License-Identifier: GPL-3.0-or-later
# The real program started with 70,000 files on its command line, which reach the list as one
# drop: every one is saved (tests/system/large_drop.sh, with a deadline of its own).
if(TARGET ondrel)
  add_test(NAME System.large-drop
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/large_drop.sh $<TARGET_FILE:ondrel>)
  set_tests_properties(System.large-drop PROPERTIES TIMEOUT 300 ENVIRONMENT
    "${sanitizer_environment}")
endif()
