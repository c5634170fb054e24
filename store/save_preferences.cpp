// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/save_preferences.h"

#include "platform/profile/profile.h"
#include "store/preference_names.h"
#include "store/preference_values.h"

namespace {

// Writes the preference switches to the profile as text. Each save writes only its own keys, so
// saving one switch leaves the keys of the others alone. Any value other than 0 becomes "1".
const char* SwitchText(UINT on) {
    return on != 0 ? "1" : "0";
}

}  // namespace

void SavePreferences() {
    WritePrivateProfileString(kPreferencesSection, kAssociationWarningKey,
                              SwitchText(AssociationWarningOn), kPreferencesFile);
    WritePrivateProfileString(kPreferencesSection, kHideIconKey, SwitchText(HideIconOn),
                              kPreferencesFile);
}

void SaveInstantPreference() {
    WritePrivateProfileString(kPreferencesSection, kInstantKey, SwitchText(InstantReactionOn),
                              kPreferencesFile);
}

void SavePausedPreference() {
    // A null text makes WritePrivateProfileString delete the key, where "0" would leave it in the
    // file.
    WritePrivateProfileString(kPreferencesSection, kPausedKey,
                              WatchingPausedOn != 0 ? "1" : nullptr, kPreferencesFile);
}
