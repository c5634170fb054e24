// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Qt widgets behind a window of a registered class: a frame (title bar, menu bar) around a
// client area. Their events become messages for the loop; none calls a procedure itself.

#include <QMainWindow>
#include <QWidget>

#include "platform/types.h"

/// The frame of a top-level window. The close button asks the procedure (WM_CLOSE) and never
/// closes by itself; minimizing and restoring arrive as WM_SIZE.
class FrameWidget : public QMainWindow {
  public:
    HWND window = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

/// The client area of a window: painted in the class background, resizes arrive as WM_SIZE,
/// focus as WM_SETFOCUS, paints as WM_PAINT.
class ClientWidget : public QWidget {
  public:
    HWND window = nullptr;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

/// The WM_SIZE values for the window's current state and client size.
void QueueSizeMessage(HWND window);

/// True while the top-level window is minimized: as the window system tells, or through the
/// program and neither shown nor activated since (minimizedHere).
bool FrameIsMinimized(HWND window);

/// The window counts as minimized through the program no more; when it did, its procedure is
/// told its restored size (WM_SIZE, queued), which a window system that never reported the
/// minimize never reports the end of either.
void EndMinimizedHere(HWND window);

/// Follows the window's state requests (the title bar's minimize button among them), so that a
/// minimize through the program is known where the window system never reports one.
void WatchMinimizeRequests(HWND window);
