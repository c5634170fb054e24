// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/window_widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWindow>

#include "platform/window/message_loop.h"
#include "platform/window/user.h"
#include "platform/window/window_record.h"

namespace {

// A modal window of the program that the desktop hid (a compositor may minimize a dialog
// whatever its buttons) comes back over its owner when the owner is chosen again.
void BringBackModalWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        return;
    }
    if (modal->isMinimized() || !modal->isVisible()) {
        modal->showNormal();
    }
    modal->raise();
    modal->activateWindow();
}

}  // namespace

bool FrameIsMinimized(HWND window) {
    return window->widget != nullptr && (window->widget->isMinimized() || window->minimizedHere);
}

void EndMinimizedHere(HWND window) {
    if (!IsLiveWindow(window) || !window->minimizedHere) {
        return;
    }
    window->minimizedHere = false;
    QueueSizeMessage(window);
}

void WatchMinimizeRequests(HWND window) {
    QWindow* handle = window->widget != nullptr ? window->widget->windowHandle() : nullptr;
    if (handle == nullptr) {
        return;
    }
    QObject::connect(handle, &QWindow::windowStateChanged, window->widget,
                     [window](Qt::WindowState state) {
                         if ((state & Qt::WindowMinimized) != 0 && IsLiveWindow(window) &&
                             !window->minimizedHere) {
                             window->minimizedHere = true;
                             QueueSizeMessage(window);
                         }
                     });
}

void QueueSizeMessage(HWND window) {
    if (!IsLiveWindow(window) || window->client == nullptr) {
        return;
    }
    if (FrameIsMinimized(window)) {
        QueueSentMessage(window, WM_SIZE, SIZE_MINIMIZED, 0);
        return;
    }
    WPARAM kind = window->widget->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
    QSize size = window->client->size();
    QueueSentMessage(window, WM_SIZE, kind,
                     MAKELPARAM(static_cast<WORD>(size.width()), static_cast<WORD>(size.height())));
}

void FrameWidget::closeEvent(QCloseEvent* event) {
    // The window goes only when its procedure destroys it. A disabled window (under a modal
    // box) takes no input, the close button included.
    event->ignore();
    if (IsLiveWindow(window) && IsWindowEnabled(window)) {
        PostInputMessage(window, WM_CLOSE, 0, 0);
    }
}

void FrameWidget::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (!IsLiveWindow(window)) {
        return;
    }
    if (event->type() == QEvent::WindowStateChange) {
        // The program's own restore ends a minimize; a window system that never reported the
        // minimize may report "not minimized" at any time, which proves nothing.
        if (!isMinimized() && !event->spontaneous()) {
            window->minimizedHere = false;
        }
        QueueSizeMessage(window);
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        EndMinimizedHere(window);
        BringBackModalWindow();
    }
}

void FrameWidget::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous()) {
        EndMinimizedHere(window);
    }
}

void ClientWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A minimized window has told its procedure so already; its size then means nothing.
    if (IsLiveWindow(window) && !FrameIsMinimized(window)) {
        QueueSizeMessage(window);
    }
}

void ClientWidget::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (IsLiveWindow(window)) {
        window->needsPaint = true;
    }
}

void ClientWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (IsLiveWindow(window)) {
        QueueSentMessage(window, WM_SETFOCUS, 0, 0);
    }
}
