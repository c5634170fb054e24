// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real program in the test process, started as WinMain starts it: the test desktop (so
// .txt files open with the recorder), a prepared profile file in its configuration directory,
// the resource script, the window class and CreateMainWindow with its whole start-up sequence.
// Pump() then runs the program's loop until nothing waits, the accelerators first, as WinMain
// does. Message boxes must be answered through the seam; one that is left waiting fails the
// test and is closed, so that a test never hangs.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing/test_seam_dialogs.h"
#include "platform/types.h"
#include "tests/support/test_files.h"

class QTimer;
class QWidget;

/// The keys of one entry's section, in the order the program writes them.
struct EntrySectionKeys {
    std::string path;
    std::string commandLine;
    std::string workDir;
    int runMode = 0;
    int background = 0;
    std::string track = "1";
};

/// A profile text: the preferences ("Version=1.0", so that starting writes nothing), the
/// "FILES" list in the given order and one section for each entry.
std::string ProfileText(const std::vector<EntrySectionKeys>& entries,
                        const std::string& preferences =
                            "Time=60\nAssociationWarning=0\n"
                            "HideIcon=0\nVersion=1.0\n");

/// The section of an entry for a watched path whose command line is the path itself.
EntrySectionKeys PlainEntry(const std::string& path);

class ProgramSession {
  public:
    /// Writes the profile and starts the program (CreateMainWindow), then pumps once.
    explicit ProgramSession(const std::string& profileText);
    /// Closes the main window (WM_CLOSE) when it is still open and pumps to the quit message.
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    /// Runs the program's loop until nothing waits; false when it met the quit message.
    bool Pump();
    /// The profile file's text, every pending change written out first.
    std::string Profile() const;

  private:
    HACCEL accelerators_ = nullptr;
    QTimer* watchdog_ = nullptr;
    bool quit_ = false;
};

/// Writes the profile file of the test desktop.
void WriteProfileFile(const std::string& text);
/// The profile file's text, every pending change written out first ("" when missing).
std::string ReadProfileFile();
/// The value of key in section of the profile file, or "<missing>".
std::string ProfileValue(const std::string& section, const std::string& key);
/// The values of "FILES" in key order ("0", "1", ...).
std::vector<std::string> ListedFiles();
/// Whether the profile file has a section of that name.
bool ProfileHasSection(const std::string& section);

/// Selects a row as the user does: a click on it.
void ClickListRow(int row);
/// Double-clicks a row as the user does.
void DoubleClickListRow(int row);
/// The widget of EntryListBox that takes the keyboard and the mouse.
QWidget* ListWidget();
/// Selects the row, opens its entry dialog with Enter and runs the action inside it; a failure
/// when the dialog did not open.
void EditRowInDialog(ProgramSession& session, int row, const std::function<void(HWND)>& action);

/// The number of entries in each group of the list, head first.
std::vector<int> GroupSizes();

/// A real file with the given last-write time (seconds since 1970, UTC).
std::string MakeFileAt(const TemporaryDirectory& directory, const std::string& name,
                       long long modified);
/// The list line that a row shows for a file with a stamp (the row text).
std::string RowFor(const std::string& path);

/// The Open dialog's answers: Cancel, or these files chosen.
OpenDialogAnswer CancelledOpenDialog();
OpenDialogAnswer ChosenInOpenDialog(std::vector<std::string> paths);
