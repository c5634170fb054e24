// SPDX-License-Identifier: GPL-3.0-or-later
// Timers fired without waiting, the loop run until idle, what tests read of menus, the
// cursor, the capture and a window's widgets, and the window layer as a new process has it.
#include <QAbstractItemView>
#include <QAction>

#include "platform/testing/seam_parts.h"
#include "platform/testing/test_seam.h"
#include "platform/window/menu_record.h"
#include "platform/window/message_loop.h"
#include "platform/window/timer_list.h"
#include "platform/window/user.h"
#include "platform/window/window_capture.h"
#include "platform/window/window_class.h"
#include "platform/window/window_record.h"

BOOL FireTimer(HWND window, UINT id) {
    WindowTimer* timer = FindTimer(window, id);
    if (timer == nullptr) {
        return FALSE;
    }
    MarkTickWaiting(timer);
    return TRUE;
}

DWORD TimerPeriodOf(HWND window, UINT id) {
    const WindowTimer* timer = FindTimer(window, id);
    return timer == nullptr ? 0 : timer->periodMs;
}

BOOL RunUntilIdle(HWND acceleratorWindow, HACCEL acceleratorTable) {
    DeleteLaterObjectsAtTopLevel();
    MSG message;
    for (;;) {
        const NextResult result = NextMessage(&message, nullptr, nullptr, false);
        if (result == NextResult::Idle) {
            return TRUE;
        }
        if (result == NextResult::Quit) {
            return FALSE;
        }
        if (acceleratorTable != nullptr &&
            TranslateAccelerator(acceleratorWindow, acceleratorTable, &message) != 0) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

std::vector<MenuPopupView> MenuBarOf(HWND window) {
    std::vector<MenuPopupView> popups;
    HMENU menu = GetMenu(window);
    if (menu == nullptr) {
        return popups;
    }
    for (const MenuPopupRecord& popup : menu->popups) {
        MenuPopupView view{popup.text, {}};
        for (const MenuItemRecord& item : popup.items) {
            // What the widget shows, so that a mark the toolkit changed by itself shows too.
            bool checked = item.action != nullptr && item.action->isChecked();
            view.items.push_back(MenuItemView{item.text, item.command, checked, item.separator});
        }
        popups.push_back(std::move(view));
    }
    return popups;
}

std::string MenuItemText(HWND window, UINT command) {
    MenuItemRecord* item = FindMenuItem(GetMenu(window), command);
    return item == nullptr || item->action == nullptr ? "" : item->action->text().toStdString();
}

bool MenuItemChecked(HWND window, UINT command) {
    MenuItemRecord* item = FindMenuItem(GetMenu(window), command);
    return item != nullptr && item->action != nullptr && item->action->isChecked();
}

BOOL ChooseMenuItem(HWND window, UINT command) {
    MenuItemRecord* item = FindMenuItem(GetMenu(window), command);
    // A disabled window's menu bar (a box is open over it) cannot be used.
    if (item == nullptr || item->action == nullptr || !item->action->isEnabled() ||
        !IsWindowEnabled(window)) {
        return FALSE;
    }
    item->action->trigger();
    return TRUE;
}

bool WaitCursorShowing() {
    return CursorAndCapture().waitShown;
}

HWND CaptureHolder() {
    return CursorAndCapture().capture;
}

QWidget* WidgetOfWindow(HWND window) {
    return IsLiveWindow(window) ? window->widget.data() : nullptr;
}

namespace {

QAbstractItemView* ListViewOf(HWND listBox) {
    return qobject_cast<QAbstractItemView*>(WidgetOfWindow(listBox));
}

}  // namespace

QRect ListBoxRowRect(HWND listBox, int row) {
    QAbstractItemView* list = ListViewOf(listBox);
    return list != nullptr ? list->visualRect(list->model()->index(row, 0)) : QRect();
}

QWidget* ListBoxViewport(HWND listBox) {
    QAbstractItemView* list = ListViewOf(listBox);
    return list != nullptr ? list->viewport() : nullptr;
}

QWidget* ClientWidgetOfWindow(HWND window) {
    return IsLiveWindow(window) ? window->client.data() : nullptr;
}

WORD HandleNumberOf(HWND window) {
    return IsLiveWindow(window) ? window->handleNumber : 0;
}

void ResetWindowSeam() {
    // A new process has registered no classes. A class that a live window still uses stays:
    // the class owns the window's icon.
    std::erase_if(RegisteredWindowClasses(), [](const std::unique_ptr<WindowClassRecord>& record) {
        for (HWND window : TopLevelWindows()) {
            if (SameClassName(window->className.c_str(), record->className.c_str())) {
                return false;
            }
        }
        return true;
    });
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    ReleaseCapture();
}
