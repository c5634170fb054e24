#include "scan/entry_check.h"

#include "core/file_stamp.h"
#include "core/stamp_text.h"
#include "core/text_field.h"
#include "core/watch_entry.h"
#include "scan/busy_launch.h"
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
    return true;
}

// Its stamp is taken as it is, since whatever changed before could not be seen.
void TakeFirstAnswer(WatchEntry& entry, const FileStamp& fresh, int row) {
    entry.stamp = fresh;
    entry.awaitingAnswer = false;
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
    SaveEntrySection(entry);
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
