// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/entry_check.h"

#include "core/content_prints.h"
#include "core/file_stamp.h"
#include "core/pass_copy.h"
#include "core/stamp_text.h"
#include "core/text_field.h"
#include "core/watch_entry.h"
#include "scan/busy_launch.h"
#include "scan/content_reading.h"
#include "scan/content_step.h"
#include "scan/entry_looks.h"
#include "scan/scan_outlet.h"
#include "store/entry_sections.h"

namespace {

// The stamp is read once more (a vanished file may be back already, a changed one may have
// changed again) and becomes the entry's; false when the file did not answer this time.
bool TakeSecondReading(WatchEntry& entry) {
    const EntryReading second = ReadEntryFile(entry);
    if (!second.answered) {
        return false;
    }
    entry.stamp = second.fresh;
    NoteEntryStampChanged(entry);
    return true;
}

// Its stamp is taken as it is, since whatever changed before could not be seen.
void TakeFirstAnswer(WatchEntry& entry, const FileStamp& fresh, int row) {
    entry.stamp = fresh;
    entry.awaitingAnswer = false;
    NoteEntryStampChanged(entry);
    RewriteEntryRow(entry, row);
}

// The file is gone: its second reading is saved and shown.
void MarkVanished(WatchEntry& entry, int row) {
    if (!TakeSecondReading(entry)) {
        return;
    }
    SaveEntrySection(entry);
    RewriteEntryRow(entry, row);
}

LaunchReason ReasonOfChange(PassKind pass, bool appeared) {
    if (pass == PassKind::kStartUp) {
        return LaunchReason::kStartUp;
    }
    return appeared ? LaunchReason::kAppeared : LaunchReason::kChanged;
}

// With the content switch on, the file is read after its stamp was taken, so that a write
// that comes meanwhile is seen by its own time again; off, nothing is read. The fingerprint
// is held or dropped before the section is saved, which keeps it across a restart.
ContentStep LookAtContent(WatchEntry& entry, std::string& note) {
    const DigestReading reading = entry.contentOnly ? ReadContentOf(entry) : DigestReading{};
    const ContentStep step = DecideContentStep(entry.contentOnly, HeldContentPrint(entry), reading);
    if (step == ContentStep::kLaunchNewContent) {
        HoldContentPrint(entry, reading.digest);
    } else if (step == ContentStep::kLaunchUnread) {
        DropContentPrint(entry);
        note = UnreadContentNote(reading, ContentReadDeadline());
    }
    return step;
}

// The stamp is taken and saved before the launch is asked for, so that neither a later pass
// nor one that runs inside the launch's message box sees this change again; the busy policy
// then decides what the launch does.
bool TakeChange(HWND mainWindow, PassKind pass, WatchEntry& entry) {
    LaunchContext context;
    context.watchedPath = FieldText(entry.watchedPath);
    const bool appeared = IsZeroStamp(entry.stamp);
    context.previousStamp = appeared ? "" : FormatStampText(entry);
    if (!TakeSecondReading(entry)) {
        return false;
    }
    const ContentStep content = LookAtContent(entry, context.policyNote);
    SaveEntrySection(entry);
    if (content == ContentStep::kLaunchUnread) {
        SaveContentPrint(entry);  // the fingerprint kept before is no longer the file's
    }
    if (content == ContentStep::kStayQuiet) {
        return false;
    }
    context.stamp = FormatStampText(entry);
    context.reason = ReasonOfChange(pass, appeared);
    return LaunchUnderPolicy(mainWindow, entry, context) == BusyStep::kLaunch;
}

}  // namespace

EntryReading ReadEntryFile(const WatchEntry& entry) {
    return ReadStampOf(entry.watchedPath, entry.stamp);
}

bool CheckEntry(HWND mainWindow, PassKind pass, WatchEntry& entry, int row,
                const EntryReading& reading, ChangeRule rule) {
    NoteAnswerOf(entry.watchedPath, reading.answered);
    switch (DecideEntryStep(entry, reading, pass, rule)) {
        case EntryStep::kLeaveAlone:
            return false;
        case EntryStep::kTakeFirstAnswer:
            TakeFirstAnswer(entry, reading.fresh, row);
            return false;
        case EntryStep::kMarkVanished:
            MarkVanished(entry, row);
            return false;
        case EntryStep::kTakeAndLaunch: {
            const bool launched = TakeChange(mainWindow, pass, entry);
            RewriteEntryRow(entry, row);
            return launched;
        }
        case EntryStep::kRewriteRowOnly:
            RewriteEntryRow(entry, row);
            return false;
    }
    return false;
}
