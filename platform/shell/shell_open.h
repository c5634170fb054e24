#pragma once
// Opening a document with its default application, as the desktop's file manager does.

#include <cstdint>
#include <string>

/// Starts the default application for the document at path (absolute) in directory (ours
/// when empty; the application's own working directory, the Path key of its .desktop entry,
/// comes first). kShellSucceeded once started, 31 when the document's type has no
/// application, else the code for why the application could not start.
std::uintptr_t OpenDocument(const std::string& path, const std::string& directory);
