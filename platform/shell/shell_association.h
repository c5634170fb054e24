// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which application opens a document: the freedesktop file-type database (the type guessed
// from the name and the first bytes, which are read only from a regular file, never a pipe or a
// device) and the default application for that type (the user's and the system's mimeapps.list
// and .desktop files), as the desktop's file manager sees it.

#include <gio/gio.h>

#include <string>

#include "platform/shell/glib_handles.h"

/// The default application for the document at path, or null when its type has none. An
/// application whose program is not installed counts as none.
GObjectHandle<GAppInfo> DefaultApplicationFor(const std::string& path);

/// The absolute path of the program that app starts (its Exec line's first word, bare names
/// on PATH); empty when that program is not there.
std::string ApplicationProgram(GAppInfo* app);

/// Where app's icon comes from: a theme icon name or an image path; empty when it has none.
std::string ApplicationIconSource(GAppInfo* app);
