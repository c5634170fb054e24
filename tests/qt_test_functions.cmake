# SPDX-License-Identifier: GPL-3.0-or-later
# Tests press real keys and click real widgets with Qt's test functions (QTest).
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(ondrel_tests PRIVATE Qt6::Test)
