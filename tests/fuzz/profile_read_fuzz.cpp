// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a profile file: the parse never fails, every section and key it finds can be
// looked up again, and writing the document out is stable (the written file reads back to the
// same bytes).

#include <string>
#include <string_view>

#include "platform/profile/profile_document.h"
#include "platform/profile/profile_parse.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ProfileDocument document = ParseProfile(std::string(reinterpret_cast<const char*>(data), size));
    for (std::uint32_t id = 1; id < document.sections.size(); ++id) {
        const std::string name(SpanText(document, document.sections[id].name));
        const std::uint32_t found = FindProfileSection(document, name);
        Require(found != NoId && found <= id);
        for (const ProfileLine& line : document.sections[found].lines) {
            if (line.isKey) {
                const std::string key(SpanText(document, line.name));
                Require(FindProfileKey(document, found, key) != nullptr);
            }
        }
    }
    const std::string written = SerialiseProfile(document);
    Require(SerialiseProfile(ParseProfile(written)) == written);
    return 0;
}
