// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The safe form for what is started: a program runs only where nobody but you or root could
// have put it or changed it, and a watched file runs as its own command line only when it is
// yours or root's. A document, which its application opens, is never checked.

#include <string>

/// What the check of a program gave: allowed, or refused with its reason.
struct RunCheck {
    bool allowed = true;
    std::string reason;  // when refused: names the file, its owner and why
};

/// Checks the file that runs for path (symbolic links followed), on a descriptor opened for it:
/// refused when anyone may write it, when anyone may write its folder and the folder is not
/// sticky, when it belongs to neither this user nor root and lies in a folder that anyone may
/// write, and when it is the file at watchedPath ("" for none) and belongs to neither this user
/// nor root. The same rules hold for path itself when it is a symbolic link, whose folder may
/// let others point it elsewhere. Group-writable files are allowed. A path that cannot be opened is
/// allowed here: its start then fails with its own error.
RunCheck CheckProgramToRun(const std::string& path, const std::string& watchedPath);
