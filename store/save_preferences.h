// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing the switches back to the profile.

/// Writes "AssociationWarning" and "HideIcon" from the current switches.
void SavePreferences();
/// Writes "Instant" alone from its switch.
void SaveInstantPreference();
/// Writes "Paused" alone: "1" while watching is paused; the key is removed when it is not, so
/// that a profile that never paused keeps its keys as they were.
void SavePausedPreference();
