# SPDX-License-Identifier: GPL-3.0-or-later
# The files the real program writes beside its profile: the launch history and the output
# files, refused when they are not plain files of the user's, and the output's room on disk.
if(TARGET ondrel)
  foreach(story fifo-history linked-history linked-output output-bound)
    add_test(NAME System.launch-files-${story}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/launch_files.sh ${story}
                     $<TARGET_FILE:ondrel> $<TARGET_FILE:ondrel_recorder>)
    set_tests_properties(System.launch-files-${story} PROPERTIES TIMEOUT 180
                         ENVIRONMENT "${sanitizer_environment}")
  endforeach()
endif()
