// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work that the message loop repeats for a while, between messages.

/// Calls tick every milliseconds from the message loop for as long as it gives true.
void RepeatFromLoop(unsigned milliseconds, bool (*tick)());
