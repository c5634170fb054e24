#include "platform/window/window_widgets.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QPaintEvent>
#include <QResizeEvent>

#include "platform/window/message_loop.h"
#include "platform/window/user.h"
#include "platform/window/window_record.h"

namespace {

bool FrameIsMinimized(HWND window) {
    return window->widget != nullptr && window->widget->isMinimized();
}

}  // namespace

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
    if (event->type() == QEvent::WindowStateChange) {
        QueueSizeMessage(window);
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
