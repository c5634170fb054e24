#include "scan/entry_check.h"

#include <string>

#include "core/stamp_text.h"
#include "core/text_field.h"
#include "core/watch_entry.h"
#include "launch/launch_entry.h"
#include "scan/change_scan.h"
#include "store/entry_sections.h"

namespace {

// Whether the stamp texts of the entry and of the fresh reading differ. The text is made from
// the time alone, so an equal time gives an equal text and needs no formatting (and a file
// whose modification time did not change keeps its time unconverted); different times can
// still give one text (the hour that repeats when daylight saving ends), so those are compared
// as texts. Sizes never count.
bool StampTextsDiffer(const WatchEntry& entry, const FileStamp& fresh) {
    if (entry.stamp.time == fresh.time) {
        return false;
    }
    WatchEntry scratch;  // the fresh reading, as an entry to make its stamp text
    scratch.stamp = fresh;
    return FormatStampText(entry) != FormatStampText(scratch);
}

bool ReadingShowsChange(const WatchEntry& entry, const FileStamp& fresh, ChangeRule rule) {
    return StampTextsDiffer(entry, fresh) ||
           (rule == ChangeRule::kStampTextOrFullReading && FullReadingsDiffer(entry.stamp, fresh));
}

bool IsTracked(const WatchEntry& entry) {
    return FieldText(entry.track) == "1";
}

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

// A file that had never answered is read as the start-up load reads it: its stamp is taken as
// it is, since whatever changed before could not be seen.
void TakeFirstAnswer(WatchEntry& entry, const FileStamp& fresh, int row) {
    entry.stamp = fresh;
    entry.awaitingAnswer = false;
    RefreshListLine(entry, row);
}

// The file is gone: its second reading is saved and shown.
void MarkVanished(WatchEntry& entry, int row) {
    if (!TakeSecondReading(entry)) {
        return;
    }
    SaveEntrySection(entry);
    RefreshListLine(entry, row);
}

// The stamp is taken and saved before the launch, so that neither a later pass nor one that
// runs inside the launch's message box sees this change again.
bool TakeChange(HWND mainWindow, WatchEntry& entry) {
    if (!TakeSecondReading(entry)) {
        return false;
    }
    SaveEntrySection(entry);
    LaunchEntry(mainWindow, entry);
    return true;
}

}  // namespace

EntryReading ReadEntryFile(const WatchEntry& entry) {
    return ReadStampOf(entry.watchedPath, entry.stamp);
}

bool CheckEntry(HWND mainWindow, BOOL startUp, WatchEntry& entry, int row,
                const EntryReading& reading, ChangeRule rule) {
    if (!reading.answered) {
        return false;
    }
    if (entry.awaitingAnswer) {
        TakeFirstAnswer(entry, reading.fresh, row);
        return false;
    }
    if (!ReadingShowsChange(entry, reading.fresh, rule)) {
        return false;
    }
    if (reading.code != 0) {
        MarkVanished(entry, row);
        return false;
    }
    bool launched = false;
    if (!startUp || IsTracked(entry)) {
        launched = TakeChange(mainWindow, entry);
    }
    // An untracked entry in the start-up pass keeps its old stamp, so the first periodic
    // pass sees the same change and launches it.
    RefreshListLine(entry, row);
    return launched;
}
