// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/owned_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/window/dialog_window_type.h"
#include "platform/window/window_record.h"

namespace {

constexpr Qt::WindowFlags kMinimizeOrMaximize =
    Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
// Room in a title bar beside its text, in text lines: the window icon, the close button and
// the frame's margins, with some to spare for wider themes.
constexpr int kTitleBarLinesBesideText = 5;

QWidget* OwnerFrame(HWND owner) {
    if (!IsLiveWindow(owner)) {
        return nullptr;
    }
    HWND top = TopLevelWindow(owner);
    return top->widget != nullptr ? top->widget->window() : nullptr;
}

QMargins FrameMargins(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The buttons the window has, minimize and maximize left out. Without the customize hint a
// window manager draws its default buttons, minimize among them; a window that had none named
// keeps what a dialog has by default: its title, its window menu and its close button.
Qt::WindowFlags WithoutMinimizeOrMaximize(Qt::WindowFlags flags) {
    if ((flags & Qt::CustomizeWindowHint) == 0) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint;
    }
    return flags & ~kMinimizeOrMaximize;
}

const QScreen* ScreenOrPrimary(const QScreen* screen) {
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

}  // namespace

void StandOverOwner(QWidget* window, HWND owner) {
    window->setWindowFlags(WithoutMinimizeOrMaximize(window->windowFlags()));
    QWidget* frame = OwnerFrame(owner);
    window->setWindowModality(frame != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    // Some window managers read the buttons from the window's type alone, before they map it.
    window->winId();
    DeclareTypeWithoutMinimizeOrMaximize(window);
    if (frame == nullptr) {
        return;
    }
    window->setWindowIcon(frame->windowIcon());
    // Compositors that give no positions place a transient window over its parent.
    if (window->windowHandle() != nullptr && frame->windowHandle() != nullptr) {
        window->windowHandle()->setTransientParent(frame->windowHandle());
    }
}

const QScreen* ScreenOf(HWND owner) {
    const QWidget* frame = OwnerFrame(owner);
    return ScreenOrPrimary(frame != nullptr ? frame->screen() : nullptr);
}

void ShrinkToScreen(QWidget* window, const QScreen* screen) {
    screen = ScreenOrPrimary(screen);
    if (screen == nullptr) {
        return;
    }
    // The frame is known, where the platform tells it at all, once the native window exists.
    window->winId();
    const QRect room = screen->availableGeometry().marginsRemoved(FrameMargins(*window));
    const QSize size = window->size().boundedTo(room.size());
    if (size != window->size()) {
        window->resize(size);
    }
}

void KeepInsideScreen(QWidget* window, const QScreen* screen) {
    screen = ScreenOrPrimary(screen);
    if (screen == nullptr) {
        return;
    }
    ShrinkToScreen(window, screen);
    // A window's place is the place of its frame.
    const QRect room = screen->availableGeometry();
    const QSize outer = window->size().grownBy(FrameMargins(*window));
    window->move(std::clamp(window->x(), room.left(),
                            std::max(room.left(), room.right() + 1 - outer.width())),
                 std::clamp(window->y(), room.top(),
                            std::max(room.top(), room.bottom() + 1 - outer.height())));
}

int WidthForCaption(const QString& caption) {
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    return metrics.horizontalAdvance(caption) + kTitleBarLinesBesideText * metrics.height();
}
