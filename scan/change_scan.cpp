#include "scan/change_scan.h"

#include <string>

#include "core/stamp_text.h"
#include "core/text_field.h"
#include "core/watch_list.h"
#include "launch/launch_entry.h"
#include "platform/files/local_time.h"
#include "platform/window/user.h"
#include "scan/program_windows.h"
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

bool IsTracked(const WatchEntry& entry) {
    return FieldText(entry.track) == "1";
}

// The file is gone: its stamp is read once more (it may be back already), saved and shown.
void MarkVanished(WatchEntry& entry, int row) {
    ReadFileStamp(entry.stamp, entry.watchedPath);
    SaveEntrySection(entry);
    RefreshListLine(entry, row);
}

// The stamp is taken and saved before the launch, so that neither a later pass nor one that
// runs inside the launch's message box sees this change again.
void TakeChange(HWND mainWindow, WatchEntry& entry) {
    ReadFileStamp(entry.stamp, entry.watchedPath);
    SaveEntrySection(entry);
    LaunchEntry(mainWindow, entry);
}

void ScanEntry(HWND mainWindow, BOOL startUp, WatchEntry& entry, int row) {
    FileStamp fresh;
    const int code = ReadFileStampSince(fresh, entry.stamp, entry.watchedPath);
    if (!StampTextsDiffer(entry, fresh)) {
        return;
    }
    if (code != 0) {
        MarkVanished(entry, row);
        return;
    }
    if (!startUp || IsTracked(entry)) {
        TakeChange(mainWindow, entry);
    }
    // An untracked entry in the start-up pass keeps its old stamp, so the first periodic
    // pass sees the same change and launches it.
    RefreshListLine(entry, row);
}

// A pass waits on one lookup per entry. Meanwhile the parts of the next entry that the pass
// reads (path, stamp, link) are brought into the cache; in a long list each would otherwise
// cost a read from memory of its own.
void FetchNextEntry(EntryWalk walk) {
    StepWalk(walk);
    if (walk.entry != nullptr) {
        __builtin_prefetch(walk.entry->watchedPath);
        __builtin_prefetch(&walk.entry->stamp);
        __builtin_prefetch(&walk.entry->nextEntry);
    }
}

}  // namespace

void ScanWatchList(HWND mainWindow, BOOL startUp) {
    // One look at the zone for the whole pass; a zone changed since the last pass is followed,
    // and the stamps converted in the old one are converted again.
    BeginTimeConversions();
    int row = 0;
    for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk)) {
        FetchNextEntry(walk);
        ScanEntry(mainWindow, startUp, *walk.entry, row);
        ++row;
    }
}

void RefreshListLine(const WatchEntry& entry, int row) {
    const LRESULT selection = SendMessage(EntryListBox, LB_GETCURSEL, 0, 0);
    SendMessage(EntryListBox, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    const std::string line = FormatListLine(entry);
    SendMessage(EntryListBox, LB_INSERTSTRING, static_cast<WPARAM>(row),
                reinterpret_cast<LPARAM>(line.c_str()));
    // LB_ERR (no row was selected) leaves no row selected.
    SendMessage(EntryListBox, LB_SETCURSEL, static_cast<WPARAM>(selection), 0);
}
