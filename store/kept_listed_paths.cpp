// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/kept_listed_paths.h"

#include "store/entry_sections.h"
#include "store/held_listed_paths.h"

std::vector<std::string> KeptListedPaths;

namespace {

void ForgetListedPath(const std::string& path) {
    NoteHeldListedPath(path);
    // A path with a zero byte names no section that a call could reach; its cut name might
    // name another one.
    if (path.find('\0') == std::string::npos) {
        DeleteEntrySection(path.c_str());
    }
}

}  // namespace

void ForgetKeptListedPaths() {
    for (const std::string& path : KeptListedPaths) {
        ForgetListedPath(path);
    }
    KeptListedPaths.clear();
    // What another running copy listed goes as well: Remove All Files leaves nothing listed.
    for (const std::string& path : PathsListedByOthers()) {
        ForgetListedPath(path);
    }
}
