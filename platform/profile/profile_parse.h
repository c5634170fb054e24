#pragma once
// Reading a profile file's bytes into its document, and writing the document back as bytes.

#include <string>

#include "platform/profile/profile_document.h"

/// The document of a file's bytes. Any bytes parse: a UTF-8 byte order mark is skipped, CRLF,
/// CR and LF end lines, and whatever is neither a section header nor a key is kept as it is.
ProfileDocument ParseProfile(std::string text);

/// The file's bytes, every line ended with LF.
std::string SerialiseProfile(const ProfileDocument& document);
