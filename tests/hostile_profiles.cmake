# The real program started with hostile profiles: each start reaches its idle loop and ends on
# SIGTERM (tests/system/hostile_profiles.sh).
if(TARGET ondrel)
  add_test(NAME HostileProfiles COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/hostile_profiles.sh
                                        $<TARGET_FILE:ondrel>)
  # The script keeps its own deadlines for each step (at most about 500 s in all) and says
  # which one was missed; the test's timeout only stops a script that hangs regardless.
  set_tests_properties(HostileProfiles PROPERTIES TIMEOUT 600 ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
