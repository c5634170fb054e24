// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the toolkit writes on standard error that the program says better itself.

/// From now on the toolkit's own line about a missing XDG_RUNTIME_DIR is dropped (the program
/// says itself what that costs it); every other message of the toolkit goes where it went
/// before. Installed before the application object, whose making writes that line.
void DropKnownToolkitNoise();
