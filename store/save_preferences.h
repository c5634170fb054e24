#pragma once
// Writing the switches back to the profile.

/// Writes "AssociationWarning" and "HideIcon" from the current switches.
void SavePreferences();
/// Writes "Instant" alone from its switch.
void SaveInstantPreference();
