// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/entry_settings/entry_settings_ok.h"

// The OK and Cancel sequences of the entry settings dialog.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/content_prints.h"
#include "core/pass_copy.h"
#include "core/text_field.h"
#include "core/watch_list.h"
#include "platform/dialog/dialog_box.h"
#include "platform/dialog/dialog_items.h"
#include "platform/text/command_words.h"
#include "platform/window/user.h"
#include "scan/entry_reading.h"
#include "store/entry_sections.h"
#include "ui/entry_commands/association_warning.h"
#include "ui/entry_commands/check_path.h"
#include "ui/entry_commands/path_refusal.h"
#include "ui/entry_settings/entry_settings_state.h"
#include "ui/entry_settings/field_text.h"
#include "ui/main_window/list_line.h"
#include "ui/main_window/program_windows.h"
#include "ui/resource_script.h"

namespace {

struct EntryField {
    int id;
    const char* label;  // as the dialog names the field, without its mnemonic
};
constexpr EntryField kEntryFields[] = {
    {IDC_WATCHED_FILE, "File to be Monitored"},
    {IDC_COMMAND_LINE, "Command Line"},
    {IDC_WORKDIR, "Working Directory"},
};

void RefuseField(HWND dialog, const EntryField& field, const std::string& text,
                 const char* caption) {
    MessageBox(dialog, text.c_str(), caption, MB_OK | MB_ICONSTOP);
    SetFocus(GetDlgItem(dialog, field.id));
}

// A text cut to its field would name another file or program, so a field that does not fit
// keeps the dialog open. The file must also be one that an entry can watch.
bool FieldsFitEntry(HWND dialog, const WatchEntry& entry) {
    for (const EntryField& field : kEntryFields) {
        const std::string text = ReadFieldText(dialog, field.id);
        if (text.size() >= kEntryTextSize) {
            RefuseField(dialog, field,
                        std::string("The text in \"") + field.label +
                            "\" is too long: at most 253 bytes fit. Shorten it, or choose "
                            "Cancel to keep the settings as they were.",
                        "Text Too Long");
            return false;
        }
        if (field.id != IDC_WATCHED_FILE || text == FieldText(entry.watchedPath)) {
            continue;
        }
        if (text.empty()) {
            RefuseField(dialog, field,
                        "\"File to be Monitored\" is empty: enter the full path of the file "
                        "to watch.",
                        "Invalid Path");
            return false;
        }
        if (!PathFitsEntry(text)) {
            ShowPathCannotBeWatched(dialog, text);
            SetFocus(GetDlgItem(dialog, field.id));
            return false;
        }
    }
    return true;
}

// The entry's section moves to the new path at once, before any check, and its row shows the
// new file's stamp.
void MoveEntryToPath(WatchEntry& entry, const char (&newPath)[kEntryTextSize]) {
    // Another entry may watch the same file and share its section, which must then stay.
    if (!AnotherEntryWatchesPath(entry)) {
        DeleteEntrySection(entry.watchedPath);
    }
    CopyToField(entry.watchedPath, FieldText(newPath));
    MarkPassCopyStale();
    DropContentPrint(entry);  // it was the old file's
    const LRESULT row = SendMessage(EntryListBox, LB_GETCURSEL, 0, 0);
    ReadFirstStamps({&entry});
    SaveEntrySection(entry);
    SaveFileList();
    RefreshListLine(entry, static_cast<int>(row));
}

void TakeFields(HWND dialog, WatchEntry& entry) {
    GetDlgItemText(dialog, IDC_COMMAND_LINE, entry.commandLine, sizeof entry.commandLine);
    // An emptied field keeps the working directory, also one that Browse derived.
    char workDir[kEntryTextSize] = {};
    GetDlgItemText(dialog, IDC_WORKDIR, workDir, sizeof workDir);
    if (workDir[0] != '\0') {
        CopyToField(entry.workDir, FieldText(workDir));
    }
    entry.runMode =
        static_cast<std::int16_t>(SendDlgItemMessage(dialog, IDC_RUNMODE, CB_GETCURSEL, 0, 0));
    entry.background = IsDlgButtonChecked(dialog, IDC_BACKGROUND) == BST_CHECKED ? 1 : 0;
    CopyToField(entry.track, IsDlgButtonChecked(dialog, IDC_TRACK) == BST_CHECKED ? "1" : "0");
}

// True to go on: an application is associated, the warning is off, or the user chose OK. A
// command line whose program does not answer was kept at its own warning, and the warning
// does not wait on it.
bool AcceptAssociation(HWND dialog, const WatchEntry& entry) {
    return !CancelledForNoAssociation(dialog, entry, entry.commandLine);
}

}  // namespace

void AcceptEntrySettings(HWND dialog, WatchEntry& entry) {
    if (!FieldsFitEntry(dialog, entry)) {
        return;
    }
    GetDlgItemText(dialog, IDC_WATCHED_FILE, EntryBackup.watchedPath,
                   sizeof EntryBackup.watchedPath);
    // Linux file names differ by letter case, so a change of case is a change of file.
    if (std::strcmp(EntryBackup.watchedPath, entry.watchedPath) != 0) {
        MoveEntryToPath(entry, EntryBackup.watchedPath);
    }
    TakeFields(dialog, entry);
    // A check that keeps the dialog open leaves everything above done. CheckPath looks at the
    // first word of a command line, so the file goes in as one word, quoted when it holds a blank.
    if (!CheckPath(dialog, entry.commandLine, entry.workDir) ||
        !CheckPath(dialog, QuoteCommandWord(entry.watchedPath).c_str()) ||
        !AcceptAssociation(dialog, entry)) {
        return;
    }
    EndDialog(dialog, 1);
}

void CancelEntrySettings(HWND dialog, WatchEntry& entry) {
    CopyToField(entry.watchedPath, FieldText(EntryBackup.watchedPath));
    MarkPassCopyStale();
    CopyToField(entry.workDir, FieldText(EntryBackup.workDir));
    CopyToField(entry.commandLine, FieldText(EntryBackup.commandLine));
    entry.runMode = EntryBackup.runMode;
    entry.background = EntryBackup.background;
    EndDialog(dialog, 1);
}
