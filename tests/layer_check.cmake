# SPDX-License-Identifier: GPL-3.0-or-later
# The layer check itself, against trees made to pass and to fail it
# (tests/scripts/check_layers.sh).
add_test(NAME LayerCheck COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_layers.sh
                                 ${PROJECT_SOURCE_DIR}/scripts/check-layers.sh)
set_tests_properties(LayerCheck PROPERTIES TIMEOUT 120)
