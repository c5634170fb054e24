// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the icon lookup learns from the association lookup.

#include <string>

/// Remembers that the application at program, found for a document, shows the icon source
/// (a theme name or an image path; empty when it has none), so that ExtractIcon of program
/// gives that application's icon even when several applications share the program.
void RememberProgramIcon(const std::string& program, const std::string& source);
