# SPDX-License-Identifier: GPL-3.0-or-later
# The checks that only a Wayland compositor can answer, run against a headless weston
# (tests/system/under_weston.sh); the same tests skip on Qt's offscreen platform.
add_test(NAME WaylandUnderWeston
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/under_weston.sh
                 $<TARGET_FILE:ondrel_tests> --gtest_filter=Wayland.*)
set_tests_properties(WaylandUnderWeston PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77 ENVIRONMENT
  "${sanitizer_environment}")
