# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzz targets (tests/fuzz/): the profile read, the profile write, and the word rule with the
# Browse selection text. Each is built with a small driver that feeds it every file of its
# corpus, and that run is an ordinary test with any compiler. With clang, where
# -fsanitize=fuzzer works, each is also built as a libFuzzer program (fuzz_<name>) for runs
# of any length: fuzz_profile_read tests/fuzz/corpus/profile_read -max_total_time=60
set(fuzz_sources_profile_read ${PROJECT_SOURCE_DIR}/platform/profile/profile_document.cpp
    ${PROJECT_SOURCE_DIR}/platform/profile/profile_index.cpp
    ${PROJECT_SOURCE_DIR}/platform/profile/profile_parse.cpp)
set(fuzz_sources_profile_write ${fuzz_sources_profile_read})
set(fuzz_sources_selection_words ${PROJECT_SOURCE_DIR}/platform/text/command_words.cpp
    ${PROJECT_SOURCE_DIR}/platform/dialog/open_selection.cpp
    ${PROJECT_SOURCE_DIR}/ui/entry_commands/selection_text.cpp)
set(fuzz_targets profile_read profile_write selection_words)

if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer")
  check_cxx_source_compiles(
    "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }"
    ONDREL_HAVE_LIBFUZZER)
  unset(CMAKE_REQUIRED_FLAGS)
endif()

foreach(target ${fuzz_targets})
  set(sources ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${target}_fuzz.cpp ${fuzz_sources_${target}})
  add_executable(fuzz_${target}_corpus ${sources} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus_driver.cpp)
  target_include_directories(fuzz_${target}_corpus PRIVATE ${PROJECT_SOURCE_DIR})
  add_test(NAME Fuzz.${target}.Corpus
           COMMAND fuzz_${target}_corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${target})
  set_tests_properties(Fuzz.${target}.Corpus PROPERTIES TIMEOUT 120 ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  if(ONDREL_HAVE_LIBFUZZER)
    add_executable(fuzz_${target} ${sources})
    target_include_directories(fuzz_${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
  endif()
endforeach()
