// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test seam of dialogs, the Open dialog, dropped files and help. Used only by tests: it
// acts inside a running dialog through its real widgets (so notifications flow as for a user),
// scripts the Open dialog's answers, synthesises drops and reads what was asked of help.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/dialog/dialog_units.h"
#include "platform/help/help_viewer.h"
#include "platform/types.h"

class QWidget;

// ---- Dialogs ----

/// Runs action once, inside the modal loop of the next dialog that DialogBox opens, after
/// WM_INITDIALOG and after the dialog is shown. Several queued actions go to the next dialogs
/// in turn. The action typically ends with a pressed button that ends the dialog.
void WhenNextDialogOpens(std::function<void(HWND dialog)> action);
/// The number of actions still waiting for a dialog.
std::size_t PendingDialogActions();
/// Replaces the text of an edit as a user typing it would (EN_CHANGE follows).
void TypeDlgItemText(HWND dialog, int id, const std::string& text);
/// Clicks a button or check box as the user would (BN_CLICKED follows). FALSE when the control
/// is missing or disabled.
BOOL ClickDlgItem(HWND dialog, int id);
/// Chooses item index of a combo box's list as the user would (CBN_SELCHANGE follows).
BOOL ChooseDlgComboItem(HWND dialog, int id, int index);
/// Presses a key (VK_RETURN, VK_ESCAPE, or '\t' for Tab) on the control that has the focus.
void PressDialogKey(HWND dialog, WPARAM virtualKey);
/// The id of the control that has the focus in the dialog, or -1.
int FocusedDlgItem(HWND dialog);
/// Where the control stands in the dialog's client area, in pixels (all 0 for no control).
PixelRect DlgItemPlace(HWND dialog, int id);
/// Whether the control shows its whole text: each item of a drop-down list beside its arrow,
/// every wrapped line of a static text within its height. TRUE for other controls.
BOOL DlgItemShowsWholeText(HWND dialog, int id);
/// The size of the dialog's client area in pixels, at 0, 0 (all 0 for no dialog).
PixelRect DialogClientPlace(HWND dialog);
/// What the dialog's units are based on: its font's average character width and height.
DialogFontMetrics DialogUnitsBase(HWND dialog);
/// The number of WM_PAINT messages the layer sent to the dialog's procedure.
int DialogPaintCount(HWND dialog);
/// For failure messages: every field by name.
void PrintTo(const PixelRect& place, std::ostream* out);
void PrintTo(const DialogFontMetrics& metrics, std::ostream* out);

// ---- Drawing ----

/// The colour (0x00BBGGRR) of the persistent drawing on a window at a client point, or
/// 0xFFFFFFFF where nothing was drawn.
DWORD DrawnPixel(HWND window, int x, int y);

// ---- The Open dialog ----

struct OpenDialogAnswer {
    bool cancel = false;             // the user pressed Cancel (no dialog is shown)
    std::vector<std::string> paths;  // the chosen files, all in one directory (no dialog shown)
    // When not empty: the real dialog is shown, this text is typed into its file name field
    // (several names each in double quotes) and Open is pressed, inside its modal loop; the
    // dialog is cancelled if it stays open.
    std::string typed;
};
/// The next GetOpenFileName calls answer these in turn without showing a dialog.
void ScriptOpenDialogAnswers(std::vector<OpenDialogAnswer> answers);
struct OpenDialogRequest {
    HWND owner;
    std::string title;
    std::vector<std::string> filters;  // "description|patterns" for each filter
    DWORD filterIndex;
    DWORD maxFile;
    DWORD flags;
};
/// For failure messages: every field by name, the texts quoted, the flags by their names.
void PrintTo(const OpenDialogRequest& request, std::ostream* out);
/// Every GetOpenFileName call since the test began, in order.
const std::vector<OpenDialogRequest>& OpenDialogRequestsMade();
/// What the user saw of a real Open dialog that a typed answer was given to.
struct OpenDialogView {
    std::string title;
    std::vector<std::string> filters;  // as the dialog lists them
    bool severalFiles;                 // more than one file can be chosen at once
    std::string directory;             // where it opened
};
/// For failure messages: every field by name, the texts quoted.
void PrintTo(const OpenDialogView& view, std::ostream* out);
/// Every real Open dialog shown to a typed answer since the test began, in order.
const std::vector<OpenDialogView>& OpenDialogsShown();

// ---- Dropped files ----

/// Drops local files on the window as a file manager would (an enter, then the drop of their
/// file URLs). TRUE when the window accepted the drop.
BOOL DropFilesOn(HWND window, const std::vector<std::string>& paths);
/// Drops URLs ("file:///...", "https://...") on the window; TRUE when the window accepted it.
BOOL DropUrlsOn(HWND window, const std::vector<std::string>& urls);
/// Drops a plain text (no files) on the window; TRUE when the window accepted it.
BOOL DropTextOn(HWND window, const std::string& text);
/// The number of drop handles not yet released with DragFinish.
std::size_t OpenDropHandles();

// ---- Help ----

struct HelpRequest {
    HWND window;
    std::string file;
    UINT command;
    std::string key;  // for HELP_PARTIALKEY
};
/// For failure messages: every field by name, the texts quoted, the command by its name.
void PrintTo(const HelpRequest& request, std::ostream* out);
/// Every WinHelp call since the test began, in order.
const std::vector<HelpRequest>& HelpRequestsMade();

/// What the help viewer shows now (page None before the first request).
HelpView CurrentHelpView();
/// For failure messages: the page by its name; every field of a view by name, texts quoted.
void PrintTo(HelpPage page, std::ostream* out);
void PrintTo(const HelpView& view, std::ostream* out);
/// Types text into the viewer's search field as the user would; the first keyword that begins
/// with it is chosen in the list.
void TypeHelpSearchText(const std::string& text);
/// Shows the topic of the keyword chosen in the search list, as the Show button does; FALSE
/// when none is chosen.
BOOL ShowChosenHelpKeyword();
/// The help viewer's window, for keys pressed on it and its place; null before the first
/// request.
QWidget* HelpWindowWidget();
