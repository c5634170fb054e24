#pragma once
// Icon handles. An icon is named by where its image comes from; the window layer turns that
// into pixels when the icon is drawn.

#include <string>

#include "platform/types.h"

struct IconRecord {
    std::string source;  // a theme icon name ("text-editor"), or an image file or resource path
};

/// A new icon for a theme name or image path; released with DestroyIcon.
HICON MakeIcon(const std::string& source);
/// Releases an icon made by MakeIcon, LoadIcon or ExtractIcon; null is ignored.
BOOL DestroyIcon(HICON icon);
