#include "ui/entry_commands/association_warning.h"

#include <string>

#include "platform/shell/shell.h"
#include "platform/window/user.h"
#include "store/preferences.h"

bool CancelledForNoAssociation(HWND owner, const WatchEntry& entry, std::string_view named) {
    // With the warning off only the answer 31 could matter and it leads nowhere, so the
    // lookup is not made.
    if (AssociationWarningOn == 0) {
        return false;
    }
    char program[kEntryTextSize] = "";
    if (FindExecutable(entry.commandLine, entry.workDir, program) != SE_ERR_NOASSOC) {
        return false;
    }
    const std::string text = "There is no association for " + std::string(named);
    return MessageBox(owner, text.c_str(), "No Association", MB_OKCANCEL | MB_ICONEXCLAMATION) ==
           IDCANCEL;
}
