// The start-up load lives with the entry commands because each listed path enters the list
// through AddWatchEntry, as every new group does.
#include "ui/load_watch_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/watch_entry.h"
#include "platform/files/mount_kinds.h"
#include "platform/profile/profile_turn.h"
#include "scan/change_scan.h"
#include "scan/entry_reading.h"
#include "store/held_listed_paths.h"
#include "store/kept_listed_paths.h"
#include "store/listed_files.h"
#include "ui/entry_commands.h"

namespace {

// A zero byte would cut the path short: it would watch another file.
bool HoldsZeroByte(const std::string& path) {
    return path.find('\0') != std::string::npos;
}

// The first stamps of the listed files: those on local disks read in place, the others asked
// for together, so that a slow mount costs the load its slowest answer.
std::vector<EntryReading> ReadFirstStamps(const std::vector<std::string>& listed) {
    std::vector<EntryReading> readings(listed.size());
    std::vector<const char*> slowPaths;
    for (std::size_t index = 0; index < listed.size(); ++index) {
        const char* path = listed[index].c_str();
        if (OnLocalFileSystem(path)) {
            readings[index] = ReadInPlace(path, FileStamp{});
        } else {
            slowPaths.push_back(path);
        }
    }
    ReadingsTogether together;
    AskTogether(together, slowPaths);
    for (std::size_t index = 0; index < listed.size(); ++index) {
        if (!OnLocalFileSystem(listed[index].c_str())) {
            readings[index] = TakeReading(together, FileStamp{});
        }
    }
    return readings;
}

// An entry whose file has not answered shows so, and takes its first answer as its stamp.
BOOL AddListedFile(HWND mainWindow, const std::string& path, const EntryReading& reading) {
    auto* entry = new WatchEntry;
    if (HoldsZeroByte(path) || !InitEntryUnread(*entry, path)) {
        delete entry;
        return FALSE;
    }
    entry->stamp = reading.fresh;
    entry->awaitingAnswer = !reading.answered;
    return AddWatchEntry(mainWindow, entry, FALSE);
}

}  // namespace

void LoadWatchList(HWND mainWindow) {
    // Nobody else's change can come between the keys of one load: one look at the file will do.
    ProfileLoadScope load;
    LookAtMountTable();
    const std::vector<std::string> listed = ReadListedFiles();
    const std::vector<EntryReading> readings = ReadFirstStamps(listed);
    // Every new group goes to the head, so loading from the last key down leaves key "0" at
    // the head: the list, the rows and the next rewrite of "FILES" keep the file's order.
    for (std::size_t index = listed.size(); index-- > 0;) {
        NoteHeldListedPath(listed[index]);
        if (!AddListedFile(mainWindow, listed[index], readings[index])) {
            KeptListedPaths.push_back(listed[index]);
        }
    }
    std::reverse(KeptListedPaths.begin(), KeptListedPaths.end());
    ScanWatchList(mainWindow, TRUE);
}
