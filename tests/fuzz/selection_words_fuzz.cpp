// SPDX-License-Identifier: GPL-3.0-or-later
// The word rule and the Browse selection text. Any line splits into words without fault; a word
// made with QuoteCommandWord that ReadsBackAsOneWord says reads back does; and a selection of
// chosen files (the input's lines, as names in one directory) either names the path that
// spoils it or splits back, through the program's own reading, into exactly those paths.

#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog/open_selection.h"
#include "platform/text/command_words.h"
#include "tests/fuzz/fuzz_target.h"
#include "ui/entry_commands/selection_text.h"

namespace {

std::vector<std::string> LinesOf(std::string_view text) {
    std::vector<std::string> lines;
    for (;;) {
        const std::size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            return lines;
        }
        text.remove_prefix(end + 1);
    }
}

void CheckWords(const std::string& line) {
    const std::size_t count = CountCommandWords(line);
    for (std::size_t index = 0; index <= count; ++index) {
        CommandWordAt(line, index);
    }
    if (ReadsBackAsOneWord(line)) {
        const std::string word = QuoteCommandWord(line);
        Require(CountCommandWords(word) <= 1 && CommandWordAt(word, 0) == line);
    }
}

void CheckSelection(const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        // A chosen file has a name without '/' or a zero byte.
        if (name.empty() || name.find_first_of(std::string_view("/\0", 2)) != std::string::npos) {
            return;
        }
        paths.push_back("/my dir/" + name);
    }
    if (paths.empty()) {
        return;
    }
    const SelectionText selection = ComposeSelectionText(paths, true);
    if (!selection.unfitPath.empty()) {
        return;
    }
    if (paths.size() == 1) {
        Require(CountSelectedNames(selection.text.c_str()) == 0);
        Require(CommandWordAt(selection.text, 0) == paths[0]);
        return;
    }
    Require(CountSelectedNames(selection.text.c_str()) == static_cast<int>(paths.size()));
    for (std::size_t k = 1; k <= paths.size(); ++k) {
        Require(BuildSelectedPath(selection.text.c_str(), static_cast<int>(k)) == paths[k - 1]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    CheckWords(input);
    CheckSelection(LinesOf(input));
    return 0;
}
