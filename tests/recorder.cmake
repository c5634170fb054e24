# SPDX-License-Identifier: GPL-3.0-or-later
# The recorder: a small program that the tests start and whose log tells how it was started.
add_executable(ondrel_recorder ${CMAKE_CURRENT_SOURCE_DIR}/support/recorder/main.cpp)
target_include_directories(ondrel_recorder PRIVATE ${PROJECT_SOURCE_DIR})
add_dependencies(ondrel_tests ondrel_recorder)
target_compile_definitions(ondrel_tests PRIVATE
                           ONDREL_RECORDER_PATH="$<TARGET_FILE:ondrel_recorder>")
