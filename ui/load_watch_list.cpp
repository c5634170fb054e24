// The start-up load lives with the entry commands because each listed path enters the list
// through AddWatchFile, as every new group does.
#include "ui/load_watch_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/profile/profile_turn.h"
#include "scan/change_scan.h"
#include "store/held_listed_paths.h"
#include "store/kept_listed_paths.h"
#include "store/listed_files.h"
#include "ui/entry_commands.h"

void LoadWatchList(HWND mainWindow) {
    // Nobody else's change can come between the keys of one load: one look at the file will do.
    ProfileLoadScope load;
    const std::vector<std::string> listed = ReadListedFiles();
    // Every new group goes to the head, so loading from the last key down leaves key "0" at
    // the head: the list, the rows and the next rewrite of "FILES" keep the file's order.
    for (auto path = listed.rbegin(); path != listed.rend(); ++path) {
        NoteHeldListedPath(*path);
        // A zero byte would cut the path short: it would watch another file.
        const bool holdsZeroByte = path->find('\0') != std::string::npos;
        if (holdsZeroByte || !AddWatchFile(mainWindow, path->c_str(), FALSE)) {
            KeptListedPaths.push_back(*path);
        }
    }
    std::reverse(KeptListedPaths.begin(), KeptListedPaths.end());
    ScanWatchList(mainWindow, TRUE);
}
