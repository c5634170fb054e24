# SPDX-License-Identifier: GPL-3.0-or-later
# The help file beside the test program, where the help viewer looks for it as it does beside
# the program itself; and its source, for the tests that read it.
configure_file(${PROJECT_SOURCE_DIR}/ui/ondrel.hlp ${CMAKE_CURRENT_BINARY_DIR}/ondrel.hlp COPYONLY)
target_compile_definitions(ondrel_tests PRIVATE
                           ONDREL_HELP_SOURCE="${PROJECT_SOURCE_DIR}/ui/ondrel.hlp")
