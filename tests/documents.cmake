# SPDX-License-Identifier: GPL-3.0-or-later
# The documents that tests/ui/documents_test.cpp holds against the menu and the command line,
# and the product sources whose message boxes the help must list.
target_compile_definitions(ondrel_tests PRIVATE
                           ONDREL_MAN_PAGE_SOURCE="${PROJECT_SOURCE_DIR}/ui/ondrel.1"
                           ONDREL_METAINFO_SOURCE="${PROJECT_SOURCE_DIR}/ui/org.ondrel.Ondrel.metainfo.xml"
                           ONDREL_DESKTOP_ENTRY_SOURCE="${PROJECT_SOURCE_DIR}/ui/ondrel.desktop"
                           ONDREL_SOURCE_TREE="${PROJECT_SOURCE_DIR}")
