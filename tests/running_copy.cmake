# SPDX-License-Identifier: GPL-3.0-or-later
# The running copy under strain, from the outside (tests/system/running_copy.sh): out of file
# descriptors, an --add over the request limit, two starts at once, unsafe runtime folders.
add_executable(ondrel_socket_holder ${CMAKE_CURRENT_SOURCE_DIR}/support/socket_holder/main.cpp)
if(TARGET ondrel)
  add_test(NAME System.running-copy
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/running_copy.sh $<TARGET_FILE:ondrel>
                   $<TARGET_FILE:ondrel_recorder> $<TARGET_FILE:ondrel_socket_holder>)
  # The script keeps its own deadline for each step and says which one was missed; the
  # timeout only stops a script that hangs regardless.
  set_tests_properties(System.running-copy PROPERTIES TIMEOUT 900 ENVIRONMENT
    "${sanitizer_environment}")
endif()
