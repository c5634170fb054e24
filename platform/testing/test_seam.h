// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test seam of the window layer. Used only by tests: it answers message boxes from a
// script and records them, fires timers, and reads menus, cursors and capture, so that a test
// drives the real windows through the real message loop without waiting.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/types.h"

class QMessageBox;
class QRect;
class QWidget;

// ---- Message boxes and beeps ----

struct MessageBoxAnswer {
    int answer;  // IDOK, IDCANCEL, IDYES or IDNO: the button pressed
    // Runs first, inside the open box's modal loop (the box is shown and the loop runs); what
    // it starts (a fired timer, a posted message) is handled before the answer is given.
    std::function<void()> whileOpen;
};
/// The next message boxes take these answers in turn (after any still scripted). A box with
/// no scripted answer waits for its user.
void ScriptMessageBoxAnswers(std::vector<MessageBoxAnswer> answers);
/// The number of scripted answers not yet used.
std::size_t PendingMessageBoxAnswers();

struct MessageBoxShown {
    HWND owner;
    std::string text;
    std::string caption;
    UINT flags;
    int answer;  // 0 while the box is still open
};
/// For failure messages: every field by name, the texts quoted, the flags and the answer by
/// their names.
void PrintTo(const MessageBoxShown& box, std::ostream* out);
/// Every box opened since the test began, in order.
const std::vector<MessageBoxShown>& MessageBoxesShown();
/// True while a message box is open.
bool MessageBoxIsOpen();
/// The open boxes that took no scripted answer and so wait for a user; a box that is playing
/// its scripted answer is not among them.
std::vector<QMessageBox*> UnscriptedOpenMessageBoxes();
/// The type of every MessageBeep since the test began, in order.
const std::vector<UINT>& BeepsMade();

// ---- Timers ----

/// Makes the timer's tick wait now, as if it had come due; it is handed out by the loop like a
/// real tick (after other messages, merged with one already waiting). FALSE: no such timer.
BOOL FireTimer(HWND window, UINT id);
/// The running timer's period in milliseconds (at least 55), or 0 when it does not run.
DWORD TimerPeriodOf(HWND window, UINT id);

// ---- The loop ----

/// Handles everything that waits now, without waiting, as the program's loop would (key
/// messages first offered to TranslateAccelerator when a table is given). FALSE when it met
/// WM_QUIT, which it takes and stops at.
BOOL RunUntilIdle(HWND acceleratorWindow = nullptr, HACCEL acceleratorTable = nullptr);

// ---- Menus ----

struct MenuItemView {
    std::string text;  // as given: "&" before the mnemonic, "\t" before the key name
    UINT command;
    bool checked;
    bool separator;
};
struct MenuPopupView {
    std::string text;
    std::vector<MenuItemView> items;
};
/// For failure messages: every field by name, the texts quoted.
void PrintTo(const MenuItemView& item, std::ostream* out);
void PrintTo(const MenuPopupView& popup, std::ostream* out);
/// The window's menu bar, pop-ups left to right, as the user sees it now.
std::vector<MenuPopupView> MenuBarOf(HWND window);
/// The item's text, or "" when the window's menu has no such command.
std::string MenuItemText(HWND window, UINT command);
/// Whether the item shows a check mark.
bool MenuItemChecked(HWND window, UINT command);
/// Chooses the item as the user would (its WM_COMMAND is queued). FALSE: no such item.
BOOL ChooseMenuItem(HWND window, UINT command);

// ---- Cursors, capture, widgets ----

/// True while the wait cursor shows over the program.
bool WaitCursorShowing();
/// The window holding the mouse capture, or null.
HWND CaptureHolder();
/// The widget of a window (a list box's list), for Qt's test functions.
QWidget* WidgetOfWindow(HWND window);
/// Where a list box shows row, in its viewport's coordinates (where mouse events go).
QRect ListBoxRowRect(HWND listBox, int row);
/// The list box's viewport, which takes the mouse events and tooltip requests of its rows.
QWidget* ListBoxViewport(HWND listBox);
/// The window's client area widget (where its children stand).
QWidget* ClientWidgetOfWindow(HWND window);
/// The number that names the window in the low word of a notification's lParam.
WORD HandleNumberOf(HWND window);
