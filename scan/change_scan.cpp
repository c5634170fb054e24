#include "scan/change_scan.h"

#include <string>

#include "core/stamp_text.h"
#include "core/watch_list.h"
#include "platform/files/local_time.h"
#include "platform/window/user.h"
#include "scan/entry_check.h"
#include "scan/instant_checks.h"
#include "scan/program_windows.h"

namespace {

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
        CheckEntry(mainWindow, startUp, *walk.entry, row, ReadEntryFile(*walk.entry));
        ++row;
    }
    // A directory that appeared, or a mount that went, since the last pass.
    FollowWatchedDirectories(mainWindow);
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
