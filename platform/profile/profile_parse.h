// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a profile file's bytes into its document, and writing the document back as bytes.

#include <string>

#include "platform/profile/profile_document.h"

/// The document of a file's bytes. Any bytes parse: every UTF-8 byte order mark at the start is
/// skipped, CRLF, CR and LF end lines, lines have no length limit, bytes that are not UTF-8 pass
/// through, and whatever is neither a section header nor a key is kept as it is. A line whose first
/// non-blank is `;` is a comment; `;` and `#` elsewhere are data. A line whose first non-blank is
/// `[` is a header: its name runs to the last `]` of the line, and the text after it is kept but
/// not read; without any `]` it runs to the end of the line, so that keys below a hand-broken
/// header never join the section above. A key runs to the first `=`, and `k=` has an empty value.
/// The lines before the first header are kept and not read. A section is reserved for each line
/// that starts with `[`.
ProfileDocument ParseProfile(std::string text);

/// The file's bytes, every line ended with LF, and no byte order mark.
std::string SerialiseProfile(const ProfileDocument& document);
