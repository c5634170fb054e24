# The real program from the outside: started with a profile of its own, a watched file
# changed, ended by SIGTERM (tests/system/end_to_end.sh).
if(TARGET ondrel)
  add_test(NAME EndToEnd COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/end_to_end.sh
                                 $<TARGET_FILE:ondrel> $<TARGET_FILE:ondrel_recorder>)
  # The script keeps its own deadlines for each step (at most about 110 s in all) and says
  # which one was missed; the test's timeout only stops a script that hangs regardless.
  set_tests_properties(EndToEnd PROPERTIES TIMEOUT 240 ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
