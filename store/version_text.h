// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's version text, compared with the version mark of the profile file.

/// Room for the version text: at most 7 characters and the terminating zero.
constexpr int kVersionTextSize = 8;

/// The text of string resource 20000 ("1.0"), loaded by the main window at start-up before the
/// preferences are read; empty until then.
extern char VersionText[kVersionTextSize];
