# SPDX-License-Identifier: GPL-3.0-or-later
# The real program started with hostile profiles: each start reaches its idle loop and ends on
# SIGTERM (tests/system/hostile_profiles.sh). The script keeps its own deadline for each step
# (at most about 500 s in all); the test's timeout only stops a script that hangs regardless.
if(TARGET ondrel)
  add_test(NAME System.hostile-profiles
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/hostile_profiles.sh
                   $<TARGET_FILE:ondrel>)
  set_tests_properties(System.hostile-profiles PROPERTIES TIMEOUT 600 ENVIRONMENT
    "${sanitizer_environment}")
endif()
