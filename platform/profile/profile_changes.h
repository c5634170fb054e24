// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The changes this program made to a profile file and has not written out yet, in the order
// made. When another writer changed the file in the meantime, the file is read again and these
// changes are applied on top, so that two running copies lose none of each other's writes.

#include <string>
#include <string_view>
#include <vector>

#include "platform/profile/profile_document.h"

enum class ProfileChangeKind { SetKey, RemoveKey, RemoveSection };

struct ProfileChange {
    ProfileChangeKind kind = ProfileChangeKind::SetKey;
    TextSpan section;  // these three point into ProfileChangeLog::text
    TextSpan key;
    TextSpan value;
};

struct ProfileChangeLog {
    std::string text;
    std::vector<ProfileChange> changes;
};

/// Appends a change; key and value are empty for a removed section, value for a removed key.
void RecordProfileChange(ProfileChangeLog& log, ProfileChangeKind kind, std::string_view section,
                         std::string_view key = {}, std::string_view value = {});

/// Applies every change, in order, to a document.
void ReplayProfileChanges(const ProfileChangeLog& log, ProfileDocument& document);

/// Drops the changes that later ones undo or overwrite, so that a log kept through failed
/// write-outs does not grow without end. Replaying gives the same keys and values as before;
/// each key keeps the place its first surviving write gave it.
void CompactProfileChanges(ProfileChangeLog& log);

/// Forgets every change (they are on disk).
void ClearProfileChanges(ProfileChangeLog& log);
