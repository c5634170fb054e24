// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/entry_commands/browse_for_file.h"

#include <cstring>

#include "platform/dialog/commdlg.h"
#include "ui/entry_commands/path_refusal.h"

namespace {

constexpr DWORD kFileTitleSize = 256;
// One filter, "All Files (*.*)" for "*.*"; the list ends in an extra zero.
constexpr char kAllFilesFilter[] = "All Files (*.*)\0*.*\0";

}  // namespace

int BrowseForFile(HWND owner, char* result) {
    char selection[kSelectionSize] = "";
    char fileTitle[kFileTitleSize] = "";
    OPENFILENAME dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = kAllFilesFilter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = selection;
    dialog.nMaxFile = kSelectionSize;
    dialog.lpstrFileTitle = fileTitle;
    dialog.nMaxFileTitle = kFileTitleSize;
    dialog.lpstrTitle = "Browse";
    // Nothing else: names of files that do not exist are taken too.
    dialog.Flags = OFN_ALLOWMULTISELECT;
    if (GetOpenFileName(&dialog)) {
        std::memcpy(result, selection, kSelectionSize);
        return 0;
    }
    result[0] = '\0';
    // A chosen path that the selection text cannot carry is refused here, by name, since the
    // text would split into other paths.
    if (CommDlgExtendedError() == FNERR_INVALIDFILENAME) {
        ShowPathCannotBeWatched(owner, selection);
    }
    return CommDlgExtendedError() == FNERR_BUFFERTOOSMALL ? -1 : 0;
}
