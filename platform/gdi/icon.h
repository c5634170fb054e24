// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Icon handles. An icon is named by where its image comes from; the window layer turns that
// into pixels when the icon is drawn.

#include <string>

#include "platform/types.h"

struct IconRecord {
    /// An image file or compiled-in image when it holds a "/" or starts with ":", else a theme
    /// icon name ("text-editor").
    std::string source;
};

/// A new icon for a theme name or image path; released with DestroyIcon.
HICON MakeIcon(const std::string& source);
/// Releases an icon made by MakeIcon, LoadIcon or ExtractIcon; null is ignored.
BOOL DestroyIcon(HICON icon);
