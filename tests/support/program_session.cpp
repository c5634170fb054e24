// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/program_session.h"

#include <QApplication>
#include <QMessageBox>
#include <QRect>
#include <QTest>
#include <QTimer>

#include "core/stamp_text.h"
#include "core/watch_list.h"
#include "platform/profile/profile.h"
#include "platform/testing/test_seam.h"
#include "platform/window/resources.h"
#include "platform/window/user.h"
#include "platform/window/window_class.h"
#include "tests/support/config_home.h"
#include "tests/support/test_desktop.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/program_windows.h"
#include "ui/resource_script.h"

namespace {

// A box that no answer was scripted for would wait for a user who never comes.
void CloseUnansweredBoxes() {
    for (QMessageBox* box : UnscriptedOpenMessageBoxes()) {
        ADD_FAILURE() << "an unanswered message box: " << box->text().toStdString();
        // Rejecting ends the box's wait, so the code that opened it goes on and the test can
        // finish with the failure noted above.
        box->reject();
    }
}

}  // namespace

// One entry for /a/b.txt gives "[FILES]", "0=/a/b.txt", then "[/a/b.txt]" with its keys. The path
// serves both as a value in the list and as the section's name.
std::string ProfileText(const std::vector<EntrySectionKeys>& entries,
                        const std::string& preferences) {
    // The preferences are followed directly by the next section header, so a text passed in must
    // end with a line break.
    std::string text = "[ONDREL]\n" + preferences;
    if (!entries.empty()) {
        text += "[FILES]\n";
        for (std::size_t i = 0; i < entries.size(); ++i) {
            text += std::to_string(i) + "=" + entries[i].path + "\n";
        }
    }
    for (const EntrySectionKeys& entry : entries) {
        text += "[" + entry.path + "]\nToLaunch=" + entry.commandLine +
                "\nWorkDir=" + entry.workDir + "\nRunMode=" + std::to_string(entry.runMode) +
                "\nBackground=" + std::to_string(entry.background) + "\nTrack=" + entry.track +
                "\n";
    }
    return text;
}

EntrySectionKeys PlainEntry(const std::string& path) {
    EntrySectionKeys entry;
    entry.path = path;
    entry.commandLine = path;
    // For "/home/u/a.txt" the last slash is at 7, so the first 8 characters, "/home/u/", remain
    // with their slash. Without a slash, npos + 1 wraps to 0 and the directory is empty.
    entry.workDir = path.substr(0, path.rfind('/') + 1);
    return entry;
}

// The order matters: the desktop provides the configuration directory, the profile must lie there
// before the start-up reads it, and the resource script and the class must be registered before
// CreateMainWindow.
ProgramSession::ProgramSession(const std::string& profileText) {
    UseTestDesktop();
    WriteProfileFile(profileText);
    RegisterResourceScript(&OndrelResources);
    HINSTANCE instance = ProgramInstance();
    // One class for every session of the test, as for a second copy of the program.
    const bool registered = FindWindowClass("Ondrel") != nullptr || InitMainClass(instance) != 0;
    EXPECT_TRUE(registered);
    EXPECT_EQ(CreateMainWindow(instance, SW_SHOWNORMAL), 1);
    accelerators_ = LoadAccelerators(instance, "ODLACCELERATORS");
    // Runs on Qt's event loop, so it also fires while a message box is waiting inside Pump(). A
    // box may stay open for up to about two seconds before it is closed.
    watchdog_ = new QTimer;
    QObject::connect(watchdog_, &QTimer::timeout, [] { CloseUnansweredBoxes(); });
    watchdog_->start(2000);
    Pump();
}

ProgramSession::~ProgramSession() {
    // Closing releases the whole list, as the program's end does.
    if (!quit_) {
        // Posted rather than sent, so that the close passes through the program's loop like any
        // other message.
        PostMessage(MainWindow, WM_CLOSE, 0, 0);
        // Stops as soon as Pump() meets the quit message; the limit of 100 rounds keeps a window
        // that does not close from hanging the test.
        for (int round = 0; round < 100 && Pump(); ++round) {
        }
    }
    // As the program's end writes out what the last messages changed, so that no change of
    // this session reaches the next one's profile.
    FlushPendingProfileWrites();
    // Deleted last, so that a box opened while closing is still caught.
    delete watchdog_;
}

bool ProgramSession::Pump() {
    if (quit_) {
        return false;
    }
    // The quit message is met only once, so it is remembered: later calls return false without
    // running the loop again.
    quit_ = RunUntilIdle(MainWindow, accelerators_) == FALSE;
    return !quit_;
}

std::string ProgramSession::Profile() const {
    return ReadProfileFile();
}

void WriteProfileFile(const std::string& text) {
    WriteProfileIn(UseTestDesktop().configHome, text);
}

std::string ReadProfileFile() {
    return ReadProfileIn(UseTestDesktop().configHome);
}

// A key that exists but is empty gives "", which differs from "<missing>". The buffer holds 1023
// characters and the terminator; a longer value is cut.
std::string ProfileValue(const std::string& section, const std::string& key) {
    char value[1024] = {};
    GetPrivateProfileString(section.c_str(), key.c_str(), "<missing>", value, sizeof value,
                            "ondrel.ini");
    return value;
}

// Reading stops at the first missing number: keys 0, 1 and 3 give two paths.
std::vector<std::string> ListedFiles() {
    std::vector<std::string> paths;
    for (int key = 0;; ++key) {
        const std::string path = ProfileValue("FILES", std::to_string(key));
        if (path == "<missing>") {
            return paths;
        }
        paths.push_back(path);
    }
}

// A null key asks for the names of all keys in the section, and the result is the number of
// characters copied. A section without keys therefore counts as absent.
bool ProfileHasSection(const std::string& section) {
    char keys[4096] = {};
    return GetPrivateProfileString(section.c_str(), nullptr, "", keys, sizeof keys, "ondrel.ini") >
           0;
}

QWidget* ListWidget() {
    return WidgetOfWindow(EntryListBox);
}

namespace {

// Mouse events go to the viewport, whose coordinates the row rectangles use, while key presses go
// to ListWidget().
QWidget* ListViewport() {
    return ListBoxViewport(EntryListBox);
}

QPoint RowCentre(int row) {
    EXPECT_NE(ListViewport(), nullptr);
    return ListBoxRowRect(EntryListBox, row).center();
}

}  // namespace

void ClickListRow(int row) {
    QTest::mouseClick(ListViewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(row));
}

void DoubleClickListRow(int row) {
    // What a user's double click gives: a click, then the double click and its release.
    const QPoint centre = RowCentre(row);
    QTest::mouseClick(ListViewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(ListViewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(ListViewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

// Walks both levels of the linked list: groups through nextGroup, the entries of each through
// nextEntry. Two groups with three entries and one give {3, 1}.
std::vector<int> GroupSizes() {
    std::vector<int> sizes;
    for (WatchGroup* group = WatchList; group != nullptr; group = group->nextGroup) {
        int size = 0;
        for (WatchEntry* entry = group->firstEntry; entry != nullptr; entry = entry->nextEntry) {
            ++size;
        }
        sizes.push_back(size);
    }
    return sizes;
}

std::string MakeFileAt(const TemporaryDirectory& directory, const std::string& name,
                       long long modified) {
    return directory.WriteFileAt(name, modified, "contents of " + name + "\n");
}

// Formats a local entry with FormatListLine instead of reading the list box, so the result can
// serve as the expected text for a row.
std::string RowFor(const std::string& path) {
    WatchEntry entry;
    EXPECT_TRUE(InitEntry(entry, path));
    return FormatListLine(entry);
}

OpenDialogAnswer CancelledOpenDialog() {
    OpenDialogAnswer answer;
    answer.cancel = true;
    return answer;
}

OpenDialogAnswer ChosenInOpenDialog(std::vector<std::string> paths) {
    OpenDialogAnswer answer;
    answer.paths = std::move(paths);
    return answer;
}

// The callback is set before Enter is pressed, because the dialog opens while the key or the
// following Pump() is handled. ran tells afterwards whether the action was reached, as a dialog
// that never opened would otherwise go unnoticed.
void EditRowInDialog(ProgramSession& session, int row, const std::function<void(HWND)>& action) {
    ClickListRow(row);
    // Lets the program handle the click first, so that Enter meets the row already selected.
    session.Pump();
    bool ran = false;
    WhenNextDialogOpens([&](HWND dialog) {
        ran = true;
        action(dialog);
    });
    QTest::keyClick(ListWidget(), Qt::Key_Return);
    session.Pump();
    EXPECT_TRUE(ran) << "the dialog did not open";
}
