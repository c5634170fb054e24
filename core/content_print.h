// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file's content fingerprint (services/watching/content_digest.h) as an entry's section keeps
// it, in its "Content" key.

#include <optional>
#include <string>
#include <string_view>

#include "services/watching/content_digest.h"

/// The "Content" value of a fingerprint: its 64 hexadecimal digits, lower case.
std::string ContentPrintText(const ContentDigest& print);

/// The fingerprint a "Content" value names: exactly 64 hexadecimal digits, either case, blanks
/// around them allowed; nothing for any other text (missing, cut, another hash's length).
std::optional<ContentDigest> ContentPrintFromText(std::string_view text);
