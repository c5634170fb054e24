# SPDX-License-Identifier: GPL-3.0-or-later
# "Only when the content changed" through the real program (tests/system/content_only.sh), one
# test per scenario.
if(TARGET ondrel)
  foreach(scenario story bad-content unreadable)
    add_test(NAME System.content-only-${scenario}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/content_only.sh ${scenario}
                     $<TARGET_FILE:ondrel> $<TARGET_FILE:ondrel_recorder>)
    set_tests_properties(System.content-only-${scenario} PROPERTIES TIMEOUT 180
                         ENVIRONMENT "${sanitizer_environment}")
  endforeach()
endif()
