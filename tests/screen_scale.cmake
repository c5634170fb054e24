# SPDX-License-Identifier: GPL-3.0-or-later
# The window checks once more on a 1280x800 screen at twice the scale, where the screen has
# room for only 640x400 of the program's pixels.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/screen_1280x800.json
     "{ \"screens\": [ { \"name\": \"wide\", \"x\": 0, \"y\": 0, \"width\": 1280, \"height\": 800,"
     " \"logicalDpi\": 96, \"logicalBaseDpi\": 96 } ] }\n")
foreach(scale 1 2)
  add_test(NAME WindowHabitsAtScale${scale}
           COMMAND ondrel_tests --gtest_filter=WindowHabits.*:DesktopKeys.TheHelpWindow*)
  set_tests_properties(WindowHabitsAtScale${scale} PROPERTIES TIMEOUT 120 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_BINARY_DIR}/screen_1280x800.json;QT_SCALE_FACTOR=${scale};${sanitizer_environment}")
endforeach()
