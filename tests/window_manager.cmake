# SPDX-License-Identifier: GPL-3.0-or-later
# What a real X11 window manager makes of the program's windows, read back from Openbox on an
# Xvfb display of the test's own (tests/system/under_openbox.sh); the same tests skip on Qt's
# offscreen platform.
add_test(NAME X11UnderOpenbox
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/under_openbox.sh
                 $<TARGET_FILE:ondrel_tests> --gtest_filter=Openbox.*)
set_tests_properties(X11UnderOpenbox PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77 ENVIRONMENT
  "${sanitizer_environment}")
