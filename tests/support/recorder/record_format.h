// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line that the recorder program writes for each start, shared by the recorder and by the
// tests that read its log. Fields are separated by tabs; in each field a backslash, a tab and
// a line break are written as \\, \t and \n, so that any argument survives intact.
//   working directory <tab> open descriptors, comma-separated <tab> argv[0] <tab> argv[1] ...

#include <string>
#include <string_view>
#include <vector>

/// The environment variable that names the recorder's log file.
inline constexpr const char* kRecorderLogVariable = "ONDREL_RECORDER_LOG";

inline std::string EscapeRecordField(std::string_view text) {
    std::string escaped;
    for (const char character : text) {
        switch (character) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            default:
                escaped += character;
        }
    }
    return escaped;
}

/// The fields of one line (without its line break), unescaped.
inline std::vector<std::string> SplitRecordLine(std::string_view line) {
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\t') {
            fields.emplace_back();
        } else if (line[i] == '\\' && i + 1 < line.size()) {
            const char next = line[++i];
            fields.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next;
        } else {
            fields.back() += line[i];
        }
    }
    return fields;
}
