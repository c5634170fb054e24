// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping one profile file's memory copy in step with the disk, and writing it out.

#include <time.h>

#include <cerrno>
#include <cstdio>

#include "platform/profile/profile_cache.h"
#include "platform/profile/profile_parse.h"
#include "platform/profile/profile_save_notice.h"
#include "platform/profile/profile_turn.h"

namespace {

std::int64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

constexpr std::int64_t RetryPauseNanoseconds = 1000000000;

// Marks a copy that does not reflect the disk, so that it never matches the file's identity.
constexpr int UnreadFile = -1;

void SayOnce(std::string& lastSaid, const std::string& message) {
    if (message != lastSaid) {
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
        lastSaid = message;
    }
}

// Reads the file afresh and applies the pending changes on top. On failure the copy stays as it
// was and is marked as not reflecting the disk.
bool ReadFromDisk(ProfileFile& file, std::string& error) {
    std::string bytes;
    FileIdentity identity;
    if (!ReadWholeFile(file.path, bytes, identity, error)) {
        file.identity = FileIdentity{};
        file.identity.error = UnreadFile;
        return false;
    }
    file.document = ParseProfile(std::move(bytes));
    ReplayProfileChanges(file.pending, file.document);
    file.identity = identity;
    ++file.readsFromDisk;
    return true;
}

// After many rewrites the text buffer holds mostly replaced values and removed sections, and
// the array of lines the runs that sections left when they moved or went; the bytes just
// written are the same document without them.
void DropReplacedText(ProfileFile& file, std::string& written) {
    const ProfileDocument& document = file.document;
    if (document.text.size() > 2 * written.size() + 65536 ||
        document.removedSections * 2 > document.sections.size() + 64 ||
        document.unusedLines * 2 > document.lines->size() + 64) {
        file.document = ParseProfile(std::move(written));
    }
}

// Reads the file again when it is not the one the memory copy came from.
void LookAtDisk(ProfileFile& file) {
    if (file.loaded && IdentifyFile(file.path) == file.identity) {
        return;
    }
    file.loaded = true;
    std::string error;
    if (ReadFromDisk(file, error)) {
        file.lastReadFailure.clear();
    } else {
        SayOnce(file.lastReadFailure,
                "cannot read " + file.path + ", going on with what was read before: " + error);
    }
}

bool TryWriteOut(ProfileFile& file, std::string& error) {
    if (!file.directoryToCreate.empty() && !MakeProfileDirectory(file.directoryToCreate, error)) {
        return false;
    }
    FileLock lock;
    if (!LockFile(file.path + ".lock", lock, error)) {
        return false;
    }
    // Another copy of the program, or a hand edit, may have changed the file since we read it.
    if (IdentifyFile(file.path) != file.identity && !ReadFromDisk(file, error)) {
        return false;
    }
    std::string bytes = SerialiseProfile(file.document);
    if (!ReplaceFileDurably(file.path, bytes, error)) {
        return false;
    }
    file.identity = IdentifyFile(file.path);
    DropReplacedText(file, bytes);
    return true;
}

std::string WriteFailureMessage(const ProfileFile& file, WriteOutOccasion occasion,
                                const std::string& error) {
    if (occasion == WriteOutOccasion::Exit) {
        return "cannot save " + file.path + " at exit, the last changes are lost: " + error;
    }
    return "cannot save " + file.path +
           ", the changes are kept and saved at the next chance: " + error;
}

bool ShouldWaitBeforeRetry(const ProfileFile& file, WriteOutOccasion occasion) {
    return occasion == WriteOutOccasion::Idle && file.failing && !file.changedSinceFailure &&
           MonotonicNanoseconds() < file.retryNotBeforeNanoseconds;
}

// The memory copy and the change log point into their text by 32-bit offsets. Replaced text is
// dropped when one of them would outgrow that; a change that would still not fit is refused.
bool MakeRoomForText(ProfileFile& file, std::size_t incoming) {
    const std::size_t needed = incoming + 16;  // the brackets, "=" and line end of a new line
    if (file.document.text.size() + needed > MaxDocumentText) {
        file.document = ParseProfile(SerialiseProfile(file.document));
    }
    if (file.pending.text.size() + needed > MaxDocumentText) {
        CompactProfileChanges(file.pending);
    }
    return file.document.text.size() + needed <= MaxDocumentText &&
           file.pending.text.size() + needed <= MaxDocumentText;
}

struct HeldFailure {
    bool waits = false;
    ProfileSaveFailure failure;
};

HeldFailure& FailureForTheUser() {
    static HeldFailure held;
    return held;
}

// Holds a failure for the user once until a write-out of the file succeeds again.
void HoldFailure(ProfileFile& file, WriteOutOccasion occasion, const std::string& error) {
    if (occasion == WriteOutOccasion::Exit || file.failureHeld) {
        return;
    }
    file.failureHeld = true;
    FailureForTheUser() = HeldFailure{true, ProfileSaveFailure{file.path, error}};
}

void ReleaseFailure(ProfileFile& file) {
    file.failureHeld = false;
    HeldFailure& held = FailureForTheUser();
    if (held.waits && held.failure.path == file.path) {
        held = HeldFailure{};
    }
}

void NoteChange(ProfileFile& file, ProfileChangeKind kind, std::string_view section,
                std::string_view key = {}, std::string_view value = {}) {
    RecordProfileChange(file.pending, kind, section, key, value);
    file.changedSinceFailure = true;
}

}  // namespace

void KeepProfileCurrent(ProfileFile& file) {
    // Within one turn nobody else's change can be missed by skipping a second look.
    const std::uint64_t turn = CurrentProfileTurn();
    if (file.loaded && turn != 0 && turn == file.lastLookTurn) {
        return;
    }
    LookAtDisk(file);
    file.lastLookTurn = turn;
}

bool SetProfileValue(ProfileFile& file, std::string_view section, std::string_view key,
                     std::string_view value) {
    KeepProfileCurrent(file);
    if (!MakeRoomForText(file, section.size() + key.size() + value.size())) {
        return false;
    }
    if (SetProfileKey(file.document, section, key, value)) {
        NoteChange(file, ProfileChangeKind::SetKey, section, key, value);
    }
    return true;
}

bool RemoveProfileValue(ProfileFile& file, std::string_view section, std::string_view key) {
    KeepProfileCurrent(file);
    if (!MakeRoomForText(file, section.size() + key.size())) {
        return false;
    }
    if (RemoveProfileKey(file.document, section, key)) {
        NoteChange(file, ProfileChangeKind::RemoveKey, section, key);
    }
    return true;
}

bool RemoveWholeSection(ProfileFile& file, std::string_view section) {
    KeepProfileCurrent(file);
    if (!MakeRoomForText(file, section.size())) {
        return false;
    }
    if (RemoveProfileSection(file.document, section)) {
        NoteChange(file, ProfileChangeKind::RemoveSection, section);
    }
    return true;
}

bool WriteOutProfile(ProfileFile& file, WriteOutOccasion occasion) {
    if (file.pending.changes.empty()) {
        return true;
    }
    if (ShouldWaitBeforeRetry(file, occasion)) {
        return false;
    }
    std::string error;
    if (TryWriteOut(file, error)) {
        ClearProfileChanges(file.pending);
        file.failing = false;
        file.lastWriteFailure.clear();
        ReleaseFailure(file);
        return true;
    }
    file.failing = true;
    file.changedSinceFailure = false;
    file.retryNotBeforeNanoseconds = MonotonicNanoseconds() + RetryPauseNanoseconds;
    CompactProfileChanges(file.pending);
    SayOnce(file.lastWriteFailure, WriteFailureMessage(file, occasion, error));
    HoldFailure(file, occasion, error);
    return false;
}

bool TakeProfileSaveFailure(ProfileSaveFailure& failure) {
    HeldFailure& held = FailureForTheUser();
    if (!held.waits) {
        return false;
    }
    failure = std::move(held.failure);
    held = HeldFailure{};
    return true;
}

bool ProfileSaveFailureWaits() {
    return FailureForTheUser().waits;
}
