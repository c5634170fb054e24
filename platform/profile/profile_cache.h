// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The profile files this program uses, each parsed once and kept in memory. Reads are served
// from memory once a cheap look has shown that nobody else changed the file; writes change the
// memory copy at once and go to disk as one batch, on top of whatever is on disk by then.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/profile/profile_changes.h"
#include "platform/profile/profile_document.h"
#include "platform/profile/profile_file.h"

struct ProfileFile {
    std::string path;
    std::string directoryToCreate;  // ours to create when missing; empty for a named directory
    bool loaded = false;
    ProfileDocument document;  // the file as read or written, with `pending` applied
    FileIdentity identity;     // what the file was when it was last read or written
    ProfileChangeLog pending;
    std::uint64_t lastLookTurn = 0;  // the turn of the last look at the disk (profile_turn.h)
    bool failing = false;            // the last write-out failed
    bool changedSinceFailure = false;
    std::int64_t retryNotBeforeNanoseconds = 0;
    std::string lastReadFailure;  // said once on standard error, not again while it lasts
    std::string lastWriteFailure;
    unsigned long readsFromDisk = 0;  // the first read and each read after another's change
    bool failureHeld = false;  // held for the user since the last success (profile_save_notice.h)
};

enum class WriteOutOccasion {
    Idle,       // the program is about to wait for input
    Requested,  // the explicit flush
    Exit,
};

/// Brings the memory copy up to date before a read or a write: when the file changed on disk
/// it is read again and this program's pending changes are applied on top.
void KeepProfileCurrent(ProfileFile& file);

/// Sets a key in memory and keeps the change for the write-out. False, changing nothing, when
/// the profile would grow past MaxDocumentText.
bool SetProfileValue(ProfileFile& file, std::string_view section, std::string_view key,
                     std::string_view value);

/// Removes a key in memory and keeps the change for the write-out (false as above).
bool RemoveProfileValue(ProfileFile& file, std::string_view section, std::string_view key);

/// Removes a whole section in memory and keeps the change for the write-out (false as above).
bool RemoveWholeSection(ProfileFile& file, std::string_view section);

/// Writes the pending changes out. True when nothing is pending any more. A failure keeps the
/// old file and the changes and is said once on standard error; after one, an idle write-out
/// tries again only when something changed or a second has passed.
bool WriteOutProfile(ProfileFile& file, WriteOutOccasion occasion);
