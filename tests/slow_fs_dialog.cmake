# SPDX-License-Identifier: GPL-3.0-or-later
# Presses keys in a window as a user does, for the test of the entry settings dialog on a mount
# that does not answer (tests/system/dialog_on_hung_mount.sh).
add_executable(ondrel_x11_key ${CMAKE_CURRENT_SOURCE_DIR}/support/x11_keys/main.cpp)
target_link_libraries(ondrel_x11_key PRIVATE PkgConfig::XCB)
target_include_directories(ondrel_x11_key PRIVATE ${PROJECT_SOURCE_DIR})
if(TARGET ondrel)
  add_test(NAME System.dialog-on-hung-mount
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/dialog_on_hung_mount.sh
                   $<TARGET_FILE:ondrel> $<TARGET_FILE:ondrel_recorder>
                   $<TARGET_FILE:ondrel_slow_fs> $<TARGET_FILE:ondrel_x11_pinger>
                   $<TARGET_FILE:ondrel_x11_key>)
  set_tests_properties(System.dialog-on-hung-mount PROPERTIES TIMEOUT 120
                       ENVIRONMENT "${sanitizer_environment}")
endif()
