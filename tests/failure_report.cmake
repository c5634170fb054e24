# SPDX-License-Identifier: GPL-3.0-or-later
# The system tests' failure report ends, among FIFOs and links to devices, and fails the script
# (tests/system/failure_report.sh). The script keeps its own deadline.
add_test(NAME System.failure-report
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/system/failure_report.sh)
set_tests_properties(System.failure-report PROPERTIES TIMEOUT 120)
