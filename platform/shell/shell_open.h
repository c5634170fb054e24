// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening a document with its default application, as the desktop's file manager does.

#include <string>
#include <vector>

#include "platform/shell/started_child.h"

/// Starts the default application for the document at path (absolute) in directory (ours
/// when empty; the application's own working directory, the Path key of its .desktop entry,
/// comes first), its output on outputFd (-1: ours), our child leading a process group of its
/// own, with our environment and the additions ("NAME=value" each) over it. Code kShellSucceeded
/// once started, 31 when the document's type has no application, else the code for why the
/// application could not start. The child is 0 when none of ours was made (an application started
/// over D-Bus); its program is the application's. A script without an interpreter line in the
/// application's Exec is run by /bin/sh, as GIO does.
/// Known debt: this start still forks the whole program.
StartedChild OpenDocument(const std::string& path, const std::string& directory, int outputFd,
                          const std::vector<std::string>& additions = {});
