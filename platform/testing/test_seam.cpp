/*
 * Keeps a queue of scripted message box answers and a record of boxes and beeps, and lets tests
 * drive and inspect timers, menus and windows. Tests append answers; the window layer takes them
 * from the front, one per call, and reports each box, its answer and each beep back here. All of
 * this goes through one shared state, which nothing here clears. The remaining functions keep no
 * state and pass each question to the window layer's own records and widgets.
 */
#include "platform/testing/test_seam.h"

#include <deque>

#include <QAction>
#include <QApplication>
#include <QMessageBox>

#include "platform/window/menu_record.h"
#include "platform/window/message_box_script.h"
#include "platform/window/message_loop.h"
#include "platform/window/timer_list.h"
#include "platform/window/user.h"
#include "platform/window/window_capture.h"
#include "platform/window/window_record.h"

namespace {

struct SeamState {
    std::deque<ScriptedAnswer> answers;
    std::vector<MessageBoxShown> boxes;
    std::vector<UINT> beeps;
};

// Built on the first call, so the state exists however early a caller needs it. Every caller gets
// the same object.
SeamState& Seam() {
    static SeamState state;
    return state;
}

}  // namespace

// ---- What the layer asks of the seam ----

bool TakeScriptedMessageBoxAnswer(ScriptedAnswer* answer) {
    auto& answers = Seam().answers;
    if (answers.empty()) {
        // The caller's answer is left untouched here, so only a true result makes it meaningful.
        return false;
    }
    *answer = std::move(answers.front());
    answers.pop_front();
    return true;
}

// Returns the box's index, not a pointer, because a box opened while this one is open may make the
// vector move its elements. If box 0 opens box 1 and that one ends first, place 1 is answered
// before place 0, and each still finds its own entry. The answer stays 0 until then.
std::size_t RecordMessageBox(HWND owner, const char* text, const char* caption, UINT flags) {
    auto& boxes = Seam().boxes;
    boxes.push_back(MessageBoxShown{owner, text != nullptr ? text : "",
                                    caption != nullptr ? caption : "", flags, 0});
    return boxes.size() - 1;
}

void RecordMessageBoxAnswer(std::size_t place, int answer) {
    auto& boxes = Seam().boxes;
    if (place < boxes.size()) {
        boxes[place].answer = answer;
    }
}

void RecordBeep(UINT type) {
    Seam().beeps.push_back(type);
}

// ---- What tests ask ----

void ScriptMessageBoxAnswers(std::vector<MessageBoxAnswer> answers) {
    for (MessageBoxAnswer& answer : answers) {
        // Appended behind answers still waiting: two left over and three given make five, with the
        // older two used first.
        Seam().answers.push_back(ScriptedAnswer{answer.answer, std::move(answer.whileOpen)});
    }
}

std::size_t PendingMessageBoxAnswers() {
    return Seam().answers.size();
}

// The reference follows the live record. A later box may move the elements, so don't hold on to a
// reference to one entry across an opening.
const std::vector<MessageBoxShown>& MessageBoxesShown() {
    return Seam().boxes;
}

bool MessageBoxIsOpen() {
    // Asks the visible widgets, not the record, so an entry whose answer is still 0 does not count
    // by itself.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(widget) != nullptr && widget->isVisible()) {
            return true;
        }
    }
    return false;
}

const std::vector<UINT>& BeepsMade() {
    return Seam().beeps;
}

BOOL FireTimer(HWND window, UINT id) {
    return MarkTimerDue(window, id) ? TRUE : FALSE;
}

DWORD TimerPeriodOf(HWND window, UINT id) {
    return TimerPeriod(window, id);
}

BOOL RunUntilIdle(HWND acceleratorWindow, HACCEL acceleratorTable) {
    return ProcessUntilIdle(acceleratorWindow, acceleratorTable) ? TRUE : FALSE;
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
    // Reads the action's present text, whereas MenuBarOf gives the text held in the menu record.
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
    // Directly connected handlers run before this returns, and a checkable action also flips its
    // mark.
    item->action->trigger();
    return TRUE;
}

bool WaitCursorShowing() {
    return WaitCursorShown();
}

HWND CaptureHolder() {
    return CaptureWindow();
}

QWidget* WidgetOfWindow(HWND window) {
    // The liveness test must come first, since a handle that fails it must not be dereferenced.
    return IsLiveWindow(window) ? window->widget.data() : nullptr;
}

QWidget* ClientWidgetOfWindow(HWND window) {
    return IsLiveWindow(window) ? window->client.data() : nullptr;
}

WORD HandleNumberOf(HWND window) {
    return IsLiveWindow(window) ? window->handleNumber : 0;
}
