// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/entry_commands/selection_text.h"

// The Browse dialog's selection text: one full path, or a directory followed by names, each
// after one blank. Words go by the command-line word rule, so a directory or name that holds
// a blank comes in double quotes and counts as one word.
#include <string>

#include "platform/text/command_words.h"

int CountSelectedNames(const char* selection) {
    const std::size_t words = CountCommandWords(selection);
    return words == 0 ? 0 : static_cast<int>(words - 1);
}

std::string BuildSelectedPath(const char* selection, int k) {
    // Word 0 is taken as it stands: the root directory "/" gives "//name", which names the
    // same file.
    return CommandWordAt(selection, 0) + '/' +
           CommandWordAt(selection, static_cast<std::size_t>(k));
}
