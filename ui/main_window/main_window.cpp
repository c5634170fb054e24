// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/main_window.h"

#include "core/pass_copy.h"
#include "core/watch_list.h"
#include "platform/gdi/icon.h"
#include "platform/shell/shell.h"
#include "platform/window/device_context.h"
#include "platform/window/list_box_options.h"
#include "platform/window/save_failure_notice.h"
#include "platform/window/termination.h"
#include "platform/window/user.h"
#include "scan/change_scan.h"
#include "scan/instant_checks.h"
#include "scan/scan_timer.h"
#include "services/launches/launch_records.h"
#include "services/watching/file_notice_messages.h"
#include "store/preferences.h"
#include "store/version_text.h"
#include "ui/entry_commands/free_group_chain.h"
#include "ui/history/launch_history.h"
#include "ui/main_window/dropped_files.h"
#include "ui/main_window/entry_tips.h"
#include "ui/main_window/file_notice_message.h"
#include "ui/main_window/launch_notice.h"
#include "ui/main_window/load_watch_list.h"
#include "ui/main_window/main_commands.h"
#include "ui/main_window/outside_request_message.h"
#include "ui/main_window/outside_requests.h"
#include "ui/main_window/pause_request_message.h"
#include "ui/main_window/profile_not_saved.h"
#include "ui/main_window/program_windows.h"
#include "ui/main_window/scan_display.h"
#include "ui/main_window/window_title.h"
#include "ui/preferences/pause_watching.h"
#include "ui/preferences/switch_check_marks.h"
#include "ui/resource_script.h"

namespace {

constexpr const char* kClassName = "Ondrel";

// The list box over the whole client area; the first WM_SIZE gives it its size. Rows enter it
// only at explicit positions, so the sort style never orders them. Its text is the name that
// screen readers give it.
void CreateEntryListBox(HWND window) {
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY |
                             LBS_SORT | LBS_WANTKEYBOARDINPUT;
    EntryListBox = CreateWindow("Listbox", "Watched files", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 1,
                                1, window, nullptr, InstanceHandle, nullptr);
    SetListBoxRowTips(EntryListBox, EntryRowTip);
}

void ResizeMainWindow(HWND window, WPARAM sizeKind, LPARAM clientSize) {
    // A new minimize restarts the count, so the ten seconds run from the last one.
    if (sizeKind == SIZE_MINIMIZED && HideIconOn != 0) {
        SetTimer(window, kHideIconTimerId, kHideIconDelayMilliseconds, nullptr);
    }
    MoveWindow(EntryListBox, 0, 0, LOWORD(static_cast<std::uintptr_t>(clientSize)),
               HIWORD(static_cast<std::uintptr_t>(clientSize)), TRUE);
}

void RunMainTimer(HWND window, WPARAM timer) {
    if (timer == kHideIconTimerId) {
        // Restored in the meantime: it stays, and the timer ends all the same.
        if (IsIconic(window)) {
            ShowWindow(window, SW_HIDE);
        }
        KillTimer(window, kHideIconTimerId);
        return;
    }
    // Paused, the timer goes on ticking and its passes do nothing.
    if (WatchingPausedOn == 0) {
        ScanWatchList(window, FALSE);
    }
}

// Closing writes nothing: every change was written when it was made.
void CloseMainWindow(HWND window) {
    StopScanTimer(window);
    PostSettledFileNotices(nullptr, 0);
    StopFollowingDirectories();
    NotifyLaunchChanges(nullptr, 0);
    CloseLaunchHistory();
    DragAcceptFiles(window, FALSE);
    FreeGroupChain(WatchList, FALSE);
    WatchList = nullptr;
    DestroyWindow(window);
}

void PaintNothing(HWND window) {
    PAINTSTRUCT paint{};
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
}

}  // namespace

UINT InitMainClass(HINSTANCE instance) {
    WNDCLASS windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MAINWNDPROC;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIcon(instance, "ONDREL");
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetStockObject(WHITE_BRUSH);
    windowClass.lpszMenuName = "ONDRELMENU";
    windowClass.lpszClassName = kClassName;
    const UINT registered = RegisterClass(&windowClass);
    if (registered == 0) {
        DestroyIcon(windowClass.hIcon);
    }
    return registered;
}

int CreateMainWindow(HINSTANCE instance, int showState) {
    InstanceHandle = instance;
    MainWindow =
        CreateWindow(kClassName, "Ondrel", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                     CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (MainWindow == nullptr) {
        return 0;
    }
    // A hidden window can only be ended from outside; from now on that ends it like Exit.
    CloseWindowOnTermination(MainWindow);
    // A profile that cannot be saved is told by a box from this window's loop turn.
    PostProfileSaveFailures(MainWindow, kProfileNotSavedMessage);
    // Settled notices of changed files are checked in a turn of their own.
    PostSettledFileNotices(MainWindow, kFilesNoticedMessage);
    // The empty window is on screen before anything is read.
    ShowWindow(MainWindow, showState);
    UpdateWindow(MainWindow);
    LoadString(instance, IDS_VERSION, VersionText, sizeof VersionText);
    LoadPreferences(MainWindow);
    ShowPreferenceCheckMarks(MainWindow);
    ShowMainWindowTitle(MainWindow);
    StartScanTimer(MainWindow);
    LoadWatchList(MainWindow);
    return 1;
}

LRESULT MAINWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            CreateEntryListBox(window);
            InstallScanDisplay();
            WatchList = nullptr;
            MarkPassCopyStale();
            DragAcceptFiles(window, TRUE);
            NotifyLaunchChanges(window, kLaunchChangedMessage);
            return 0;
        case WM_SIZE:
            ResizeMainWindow(window, wParam, lParam);
            return 0;
        case WM_SETFOCUS:
            // The keyboard always works on the list.
            SetFocus(EntryListBox);
            return 0;
        case WM_PAINT:
            // The list box paints itself.
            PaintNothing(window);
            return 0;
        case WM_TIMER:
            RunMainTimer(window, wParam);
            return 0;
        case WM_DROPFILES:
            AddDroppedFiles(static_cast<HDROP>(wParam), window);
            // New entries' directories are monitored at once, not only from the next pass.
            FollowWatchedDirectories(window);
            return 0;
        case WM_COMMAND:
            RunMainCommand(window, wParam, lParam);
            // Commands add, remove and change entries.
            FollowWatchedDirectories(window);
            return 0;
        case kFilesNoticedMessage:
            CheckNoticedPaths(window);
            return 0;
        case kPauseRequestMessage:
            SetWatchingPaused(window, wParam != 0);
            return 0;
        case kOutsideRequestMessage:
            AnswerOutsideRequest(window, *reinterpret_cast<OutsideRequest*>(lParam));
            // Requests add and remove entries.
            FollowWatchedDirectories(window);
            return 0;
        case kLaunchChangedMessage:
            RefreshLaunchHistory();
            return 0;
        case WM_CLOSE:
            CloseMainWindow(window);
            return 0;
        case WM_DESTROY:
            PostProfileSaveFailures(nullptr, 0);
            PostQuitMessage(0);
            return 0;
        case kProfileNotSavedMessage:
            ShowProfileNotSaved(window);
            return 0;
        default:
            // WM_VKEYTOITEM among them: the list box handles its keys itself.
            return DefWindowProc(window, message, wParam, lParam);
    }
}
