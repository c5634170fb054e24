// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/entry_commands/association_warning.h"

#include <string>

#include "launch/command_split.h"
#include "launch/program_answers.h"
#include "platform/shell/shell.h"
#include "platform/window/user.h"
#include "store/preferences.h"

bool CancelledForNoAssociation(HWND owner, const WatchEntry& entry, std::string_view named) {
    // With the warning off only the answer 31 could matter and it leads nowhere, so the
    // lookup is not made.
    if (AssociationWarningOn == 0) {
        return false;
    }
    // A program that does not answer has no association that can be told without waiting on
    // it: its row or the path's own check says that it does not answer.
    if (!ProgramAnswers(ExtractProgram(entry.commandLine), entry.workDir)) {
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
