// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/load_preferences.h"

#include <string_view>

#include "platform/profile/profile.h"
#include "platform/text/ascii_case.h"
#include "platform/window/user.h"
#include "store/preference_names.h"
#include "store/preference_values.h"
#include "store/version_text.h"

namespace {

// Room for the stored version mark: at most 9 characters and the terminating zero.
constexpr int kVersionMarkSize = 10;

// A missing or empty mark is set to this version; a different one is only reported, at every
// start, and left as it is.
void CheckVersionMark(HWND mainWindow) {
    char mark[kVersionMarkSize] = "";
    GetPrivateProfileString(kPreferencesSection, kVersionKey, "", mark, kVersionMarkSize,
                            kProfileFile);
    if (mark[0] == '\0') {
        WritePrivateProfileString(kPreferencesSection, kVersionKey, VersionText, kProfileFile);
    } else if (!EqualIgnoringAsciiCase(mark, VersionText)) {
        MessageBox(mainWindow, "Version Mismatch - CFG File is of different version", "ERROR!",
                   MB_OK);
    }
}

}  // namespace

void LoadPreferences(HWND mainWindow) {
    ScanIntervalSeconds = GetPrivateProfileInt(kPreferencesSection, kTimeKey,
                                               kDefaultScanIntervalSeconds, kPreferencesFile);
    AssociationWarningOn =
        GetPrivateProfileInt(kPreferencesSection, kAssociationWarningKey, 0, kProfileFile);
    HideIconOn = GetPrivateProfileInt(kPreferencesSection, kHideIconKey, 0, kProfileFile);
    InstantReactionOn = GetPrivateProfileInt(kPreferencesSection, kInstantKey, 0, kProfileFile);
    WatchingPausedOn = GetPrivateProfileInt(kPreferencesSection, kPausedKey, 0, kProfileFile);
    CheckVersionMark(mainWindow);
}
