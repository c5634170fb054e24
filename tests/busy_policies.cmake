# SPDX-License-Identifier: GPL-3.0-or-later
# The busy policies through the real program (tests/system/busy_policies.sh), one test each.
if(TARGET ondrel)
  foreach(scenario start-another queue restart restart-grace skip)
    add_test(NAME System.busy-${scenario}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/busy_policies.sh ${scenario}
                     $<TARGET_FILE:ondrel> $<TARGET_FILE:ondrel_recorder>)
    set_tests_properties(System.busy-${scenario} PROPERTIES TIMEOUT 180
                         ENVIRONMENT "${sanitizer_environment}")
  endforeach()
endif()
