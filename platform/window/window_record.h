// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a window handle points to, inside the platform layer only. A window is a record with its
// procedure and its Qt widgets; the layer keeps every record it made, so that a handle stays
// safe to look at (IsLiveWindow) after the window is destroyed.

#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "platform/types.h"
#include "platform/window/user.h"

struct WindowRecord {
    std::string className;
    // Every window has a procedure. System controls (the list box) have the layer's own; a
    // dialog has the layer's dialog procedure, which calls dialogProcedure and falls back to
    // DefWindowProc when that gives FALSE.
    WNDPROC procedure = nullptr;
    QPointer<QWidget> widget;  // the whole window: frame, menu bar and client area
    QPointer<QWidget> client;  // where children stand and what is painted; same as widget for
                               // a control or a dialog
    HWND parent = nullptr;     // the parent of a child, the owner of a dialog; null at top level
    int controlId = 0;
    DWORD style = 0;
    WORD handleNumber = 0;  // never 0; WM_COMMAND's lParam low word names the control by it
    HMENU menu = nullptr;   // the menu bar of a top-level window
    bool destroyed = false;
    bool needsPaint = false;        // WM_PAINT waits for this window
    bool disabled = false;          // EnableWindow(FALSE): takes no input
    bool keysThroughQueue = false;  // key presses become WM_KEYDOWN/WM_CHAR in the loop
    // Minimized through the program (ShowWindow, its own title bar) and neither shown nor
    // activated since: some compositors never tell a window that it is minimized.
    bool minimizedHere = false;

    // For dialogs (the dialog layer fills these).
    DLGPROC dialogProcedure = nullptr;
    LPARAM dialogParam = 0;
    int dialogResult = 0;
    bool dialogEnded = false;

    // Room for the layer's other parts; releaseExtension (when set) runs once when the window is
    // destroyed, after WM_DESTROY and before its widgets go.
    void* extension = nullptr;
    void (*releaseExtension)(HWND window) = nullptr;
};

/// Makes a record for an existing widget tree and gives its handle (a new handle number; the
/// record is kept until the process ends). client may be the widget itself. The record
/// answers its handle for WindowFromWidget of the widget, client and their children.
HWND AdoptWindow(QWidget* widget, QWidget* client, const std::string& className, WNDPROC procedure,
                 HWND parent, int controlId, DWORD style);

/// The window that a widget belongs to (the widget or its nearest ancestor with a record), or
/// null.
HWND WindowFromWidget(const QWidget* widget);
/// The live window with that handle number, or null.
HWND WindowFromHandleNumber(WORD handleNumber);
/// True for a handle made by the layer whose window is not destroyed.
bool IsLiveWindow(HWND window);
/// The live direct children of a window, in creation order.
std::vector<HWND> ChildWindows(HWND window);
/// The live top-level windows, in creation order.
std::vector<HWND> TopLevelWindows();
/// The top-level window above a window (itself at top level).
HWND TopLevelWindow(HWND window);

/// Calls the window's procedure; 0 for a null, unknown or destroyed window. SendMessage is this.
LRESULT CallWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Marks the window and its children destroyed, after sending each WM_DESTROY (parent first)
/// and running releaseExtension; drops their waiting messages and timers; deletes the widgets.
/// DestroyWindow is this.
void DestroyWindowRecord(HWND window);

/// A live, visible window that waits for WM_PAINT, or null.
HWND WindowNeedingPaint();

/// The device context that BeginPaint hands out. The drawing part of the layer installs its
/// own; without it BeginPaint gives null (the program draws nothing in WM_PAINT).
struct PaintContextHooks {
    HDC (*acquire)(HWND window);
    void (*release)(HWND window, HDC context);
};
void SetPaintContextHooks(PaintContextHooks hooks);
/// The installed hook's context for the window, or null.
HDC AcquirePaintContext(HWND window);
void ReleasePaintContext(HWND window, HDC context);
