// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Making a directory with the parents it lacks, for the configuration and state folders.

#include <string>

/// Makes the directory and each missing parent with mode 0700. True when the path names a
/// directory afterwards; false with errno set otherwise, and failedAt (when given) receives the
/// path whose making failed.
bool MakeDirectories(const std::string& path, std::string* failedAt = nullptr);
