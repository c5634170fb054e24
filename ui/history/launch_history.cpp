// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/history/launch_history.h"

#include <string>
#include <vector>

#include "core/text_field.h"
#include "core/watch_list.h"
#include "platform/gdi/gdi.h"
#include "platform/window/list_box_options.h"
#include "platform/window/user.h"
#include "scan/busy_launch.h"
#include "scan/entry_watch_state.h"
#include "services/launches/launch_control.h"
#include "services/launches/launch_records.h"
#include "services/launches/launch_texts.h"
#include "ui/launch_options/launch_options_dialog.h"
#include "ui/main_window/program_windows.h"

namespace {

constexpr const char* kClassName = "OndrelLaunchHistory";
constexpr int kLaunchListId = 1;
constexpr int kDetailListId = 2;
constexpr int kStopButtonId = 3;
constexpr int kOptionsButtonId = 4;
// The strip of buttons under the lists, in pixels.
constexpr int kButtonStripHeight = 32;
constexpr int kButtonWidth = 130;
constexpr int kButtonHeight = 24;
// LBS_NOTIFY makes a list send the LBN_SELCHANGE that refreshes the details, and
// LBS_WANTKEYBOARDINPUT the WM_VKEYTOITEM that carries Escape. There is no LBS_SORT: rows must
// stay in the order they were added, because rowIds is matched to them by position.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL |
                             LBS_NOTIFY | LBS_WANTKEYBOARDINPUT;

// The open window's handles and rows. WM_CREATE sets the four control handles, while window is set
// only when CreateWindow returns; WM_DESTROY puts everything back to empty. A null window means
// that none is open.
struct HistoryWindow {
    HWND window = nullptr;
    HWND launches = nullptr;
    HWND details = nullptr;
    HWND stop = nullptr;
    HWND options = nullptr;
    std::vector<std::uint64_t> rowIds;  // the record shown in each row of launches
};

HistoryWindow history;

void AddRow(HWND list, const std::string& text) {
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// What the busy policy did first, after what the row says already; a skip says it there.
std::string PolicyNoteText(const ProgramLaunch& launch) {
    if (launch.policyNote.empty() || launch.outcome == LaunchOutcome::Skipped) {
        return "";
    }
    return "  (" + launch.policyNote + ")";
}

std::string LaunchRowText(const ProgramLaunch& launch) {
    const std::string subject =
        launch.watchedPath.empty() ? launch.commandLine : launch.watchedPath;
    return ClockTimeText(launch.startTime) + "  " + subject + "  " + LaunchOutcomeText(launch) +
           PolicyNoteText(launch);
}

// The id behind the selected row, or 0 for no selection. The row is also checked against rowIds,
// so a list row without a recorded id gives 0 instead of reading past the vector.
std::uint64_t SelectedId() {
    const LRESULT row = SendMessage(history.launches, LB_GETCURSEL, 0, 0);
    if (row == LB_ERR || static_cast<std::size_t>(row) >= history.rowIds.size()) {
        return 0;
    }
    return history.rowIds[static_cast<std::size_t>(row)];
}

// How the file is watched now, by the first entry that watches it, when one still does.
void AddWatchRow(const ProgramLaunch& launch) {
    for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk)) {
        // A launch without a path matches no entry, even one whose own path is empty. The walk
        // ends at the first match, so a file watched by two entries still gets one row.
        if (!launch.watchedPath.empty() &&
            FieldText(walk.entry->watchedPath) == launch.watchedPath) {
            AddRow(history.details,
                   "Watched " + EntryWatchWay(*walk.entry) + ", " + EntryLastLookText(*walk.entry));
            return;
        }
    }
}

// The output opens at its end, where a failing command says why: its last row is selected,
// which scrolls it into view.
void ShowOutputEnd() {
    const LRESULT rows = SendMessage(history.details, LB_GETCOUNT, 0, 0);
    if (rows > 0) {
        SendMessage(history.details, LB_SETCURSEL, static_cast<WPARAM>(rows - 1), 0);
    }
}

// Rebuilds the lower list from the record. It is emptied before the lookup, so an id with no
// record leaves it blank instead of showing the previous launch.
void ShowDetails(std::uint64_t id) {
    SendMessage(history.details, LB_RESETCONTENT, 0, 0);
    const ProgramLaunch* launch = LaunchRecordById(id);
    if (launch == nullptr) {
        return;
    }
    AddRow(history.details, "Command line: " + launch->commandLine);
    AddRow(history.details,
           "Directory: " +
               (launch->directory.empty() ? std::string("(Ondrel's own)") : launch->directory));
    AddRow(history.details, LaunchStartText(*launch));
    AddRow(history.details, "Outcome: " + LaunchTimesText(*launch));
    if (!launch->policyNote.empty()) {
        AddRow(history.details, "Busy policy: " + launch->policyNote);
    }
    if (!launch->notRecorded.empty()) {
        AddRow(history.details, "Not recorded: " + launch->notRecorded);
    }
    AddWatchRow(*launch);
    AddRow(history.details, "Output:");
    for (const std::string& line : OutputLines(LaunchOutputText(*launch))) {
        AddRow(history.details, "  " + line);
    }
    ShowOutputEnd();
}

// Stop is for a launch that runs and is not being stopped already.
void EnableStopForSelection() {
    const std::uint64_t id = SelectedId();
    const ProgramLaunch* launch = LaunchRecordById(id);
    // A launch that has ended, has no process id above 0 or is already being stopped leaves the
    // button grey. StopSelectedLaunch runs this test again after its request, so the button
    // follows without a change of selection.
    const bool runs = launch != nullptr && launch->outcome == LaunchOutcome::Running &&
                      launch->processId > 0 && !LaunchIsBeingStopped(id);
    EnableWindow(history.stop, runs ? TRUE : FALSE);
}

void StopSelectedLaunch() {
    const std::uint64_t id = SelectedId();
    if (id != 0) {
        StopLaunchOfEntry(id);
    }
    EnableStopForSelection();
}

// The options of the entry that watches the selected launch's file, else of the entry
// selected in the main window.
void OpenLaunchOptions() {
    const ProgramLaunch* launch = LaunchRecordById(SelectedId());
    for (EntryWalk walk = StartWalk(WatchList); launch != nullptr && walk.entry != nullptr;
         StepWalk(walk)) {
        if (FieldText(walk.entry->watchedPath) == launch->watchedPath) {
            RunLaunchOptionsDialog(history.window, *walk.entry);
            return;
        }
    }
    EditSelectedLaunchOptions(history.window);
}

// Made 1 by 1 pixel in the corner; PlaceButtons gives them their real size on WM_SIZE. The id goes
// in through the menu parameter and comes back as wParam of WM_COMMAND, where RunButton compares
// it.
void CreateButtons(HWND window) {
    history.stop =
        CreateWindow("Button", "&Stop", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 1, 1, window,
                     reinterpret_cast<HMENU>(kStopButtonId), InstanceHandle, nullptr);
    history.options =
        CreateWindow("Button", "Launch &Options...", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 1,
                     1, window, reinterpret_cast<HMENU>(kOptionsButtonId), InstanceHandle, nullptr);
}

// The buttons in the strip at the bottom, from the left.
void PlaceButtons(int height) {
    // Centres the buttons in the strip: for a client height of 432, 432 - 32 + (32 - 24) / 2 puts
    // their top at 404. Across, Stop covers 4 to 134 and the options button starts at 138.
    const int top = height - kButtonStripHeight + (kButtonStripHeight - kButtonHeight) / 2;
    MoveWindow(history.stop, 4, top, kButtonWidth, kButtonHeight, TRUE);
    MoveWindow(history.options, 8 + kButtonWidth, top, kButtonWidth, kButtonHeight, TRUE);
}

// What the buttons do; false for another command.
bool RunButton(WPARAM command) {
    if (command == kStopButtonId) {
        StopSelectedLaunch();
        return true;
    }
    if (command == kOptionsButtonId) {
        OpenLaunchOptions();
        return true;
    }
    return false;
}

// The rows again, newest first; the selected launch stays selected.
void FillLaunches() {
    // Read before the reset, which clears the list's selection, and before rowIds is emptied:
    // SelectedId works from both.
    const std::uint64_t selected = SelectedId();
    SendMessage(history.launches, LB_RESETCONTENT, 0, 0);
    history.rowIds.clear();
    int selectedRow = -1;
    for (const ProgramLaunch& launch : LaunchRecordsNewestFirst()) {
        if (launch.id == selected) {
            selectedRow = static_cast<int>(history.rowIds.size());
        }
        AddRow(history.launches, LaunchRowText(launch));
        history.rowIds.push_back(launch.id);
    }
    // The selected record is gone or nothing was selected: take the newest, row 0. With no records
    // the index stays -1, which makes LB_SETCURSEL clear the selection.
    if (selectedRow < 0 && !history.rowIds.empty()) {
        selectedRow = 0;
    }
    SendMessage(history.launches, LB_SETCURSEL, static_cast<WPARAM>(selectedRow), 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the details and the Stop button are brought up to
    // date by hand.
    ShowDetails(SelectedId());
    EnableStopForSelection();
}

void CreateLists(HWND window) {
    history.launches =
        CreateWindow("Listbox", nullptr, kListStyle, 0, 0, 1, 1, window,
                     reinterpret_cast<HMENU>(kLaunchListId), InstanceHandle, nullptr);
    ReportListBoxSelections(history.launches);
    history.details = CreateWindow("Listbox", nullptr, kListStyle, 0, 0, 1, 1, window,
                                   reinterpret_cast<HMENU>(kDetailListId), InstanceHandle, nullptr);
}

// The launches above, two fifths of the height above the buttons; the details below.
void PlaceLists(LPARAM clientSize) {
    const int width = LOWORD(static_cast<std::uintptr_t>(clientSize));
    // For a client area 432 high, 400 is left above the strip: the launches get 400 * 2 / 5 = 160
    // and the details the other 240, so rounding leaves no gap between them. PlaceButtons is
    // handed the full height again.
    const int height = HIWORD(static_cast<std::uintptr_t>(clientSize)) - kButtonStripHeight;
    const int top = height * 2 / 5;
    MoveWindow(history.launches, 0, 0, width, top, TRUE);
    MoveWindow(history.details, 0, top, width, height - top, TRUE);
    PlaceButtons(height + kButtonStripHeight);
}

LRESULT HistoryProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            CreateLists(window);
            CreateButtons(window);
            return 0;
        case WM_SIZE:
            PlaceLists(lParam);
            return 0;
        case WM_SETFOCUS:
            // A list must have the focus for WM_VKEYTOITEM, and with it Escape, to arrive, so the
            // window passes its own focus on.
            SetFocus(history.launches);
            return 0;
        case WM_COMMAND:
            if (wParam == kLaunchListId &&
                HIWORD(static_cast<std::uintptr_t>(lParam)) == LBN_SELCHANGE) {
                ShowDetails(SelectedId());
                EnableStopForSelection();
            }
            if (HIWORD(static_cast<std::uintptr_t>(lParam)) == BN_CLICKED) {
                RunButton(wParam);
            }
            return 0;
        case WM_VKEYTOITEM:
            if (wParam == VK_ESCAPE) {
                // Posted, not destroyed here: the list is still handling its key press and waits
                // for this result, so it must outlive the call. -2 tells it the key was dealt
                // with; -1 below leaves it its usual action.
                PostMessage(window, WM_CLOSE, 0, 0);
                return -2;
            }
            return -1;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            // Forgets the handles however the window came to its end, so the next
            // ShowLaunchHistory builds a new one and a refresh touches no destroyed list.
            history = HistoryWindow{};
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

// The owner is not used: the window is created without a parent and stands on its own. An open
// window is only shown and focused, its rows being kept current by RefreshLaunchHistory.
void ShowLaunchHistory(HWND /*owner*/) {
    if (history.window == nullptr) {
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = HistoryProcedure;
        windowClass.hInstance = InstanceHandle;
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.hbrBackground = GetStockObject(WHITE_BRUSH);
        windowClass.lpszClassName = kClassName;
        // Registered by the first opening; later ones find the class there.
        RegisterClass(&windowClass);
        history.window =
            CreateWindow(kClassName, "Launch History", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                         CW_USEDEFAULT, 640, 400, nullptr, nullptr, InstanceHandle, nullptr);
        if (history.window == nullptr) {
            return;
        }
        FillLaunches();
    }
    ShowWindow(history.window, SW_SHOWNORMAL);
    SetFocus(history.launches);
}

void RefreshLaunchHistory() {
    if (history.window != nullptr) {
        FillLaunches();
    }
}

void CloseLaunchHistory() {
    if (history.window != nullptr) {
        // WM_DESTROY arrives during this call, so history is already empty when it returns.
        DestroyWindow(history.window);
    }
}

HWND LaunchHistoryWindow() {
    return history.window;
}

bool IsLaunchHistoryMessage(const MSG& message) {
    // A message to no window has a null hwnd, which would equal the null handles of a closed
    // window; the first test keeps it out.
    return history.window != nullptr &&
           (message.hwnd == history.window || message.hwnd == history.launches ||
            message.hwnd == history.details);
}
