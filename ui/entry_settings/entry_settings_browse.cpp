// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/entry_settings/entry_settings_browse.h"

// Browse in the entry settings dialog: a chosen program or document becomes the command line.
#include <string>

#include "core/text_field.h"
#include "launch/program_answers.h"
#include "platform/dialog/dialog_items.h"
#include "platform/text/command_words.h"
#include "platform/window/user.h"
#include "ui/entry_commands/browse_for_file.h"
#include "ui/entry_commands/check_path.h"
#include "ui/entry_commands/selection_text.h"
#include "ui/entry_settings/entry_settings_state.h"
#include "ui/entry_settings/field_text.h"
#include "ui/resource_script.h"

namespace {

// The selection of several files names their directory and then each file; the first file
// counts.
std::string FirstChosenPath(const char* selection) {
    if (CountSelectedNames(selection) == 0) {
        return CommandWordAt(selection, 0);
    }
    return BuildSelectedPath(selection, 1);
}

// The path becomes one word of the command line, in quotes when it holds a blank; a path that
// does not fit so is refused, since a cut one would start another program.
void TakeChosenPath(HWND dialog, WatchEntry& entry, const std::string& path) {
    const EntryPathCheck check = CheckEntryPath(path);
    if (check != EntryPathCheck::kFits) {
        const std::string reason = check == EntryPathCheck::kTooLong
                                       ? " is too long for the command line: at most 253 bytes fit."
                                       : " cannot be written as one word of a command line.";
        const std::string text = "The path " + path + reason + " The command line stays as it was.";
        MessageBox(dialog, text.c_str(), "Invalid Path", MB_OK | MB_ICONSTOP);
        return;
    }
    CopyToField(entry.commandLine, QuoteCommandWord(path));
}

// An empty field lets the working directory be derived from the command line; a text too long
// for the entry leaves the entry's as it was (OK refuses that field).
void TakeWorkDirField(HWND dialog, WatchEntry& entry) {
    CopyToField(entry.workDir, ReadFieldText(dialog, IDC_WORKDIR));
    DeriveWorkDir(entry);
}

// The chosen file is asked for with the batch's deadline before anything looks at it (the
// icon preview does); one that does not answer is taken only when the user says so.
bool ChosenPathAnswersOrIsKept(HWND dialog, const std::string& path) {
    return ProgramAnswers(path, "") || KeepPathThatDoesNotAnswer(dialog, path.c_str()) != FALSE;
}

}  // namespace

void BrowseForCommandLine(HWND dialog, WatchEntry& entry) {
    char selection[kSelectionSize] = {};
    BrowseForFile(dialog, selection);
    if (selection[0] != '\0') {
        const std::string path = FirstChosenPath(selection);
        if (ChosenPathAnswersOrIsKept(dialog, path)) {
            TakeChosenPath(dialog, entry, path);
        }
    }
    // After a cancelled Browse the field shows the stored command line again.
    SetDlgItemText(dialog, IDC_COMMAND_LINE, entry.commandLine);
    // The derived directory lives in the entry only; the field stays as it is.
    TakeWorkDirField(dialog, entry);
    PostMessage(dialog, WM_COMMAND, kDrawEntryIconCommand, 0);
}
