#include "platform/window/owned_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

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

}  // namespace

void StandOverOwner(QWidget* window, HWND owner) {
    // Without the customize hint a window manager draws its default buttons, minimize too.
    window->setWindowFlags((window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                           ~kMinimizeOrMaximize);
    QWidget* frame = OwnerFrame(owner);
    window->setWindowModality(frame != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    if (frame == nullptr) {
        return;
    }
    window->setWindowIcon(frame->windowIcon());
    // Compositors that give no positions place a transient window over its parent.
    window->winId();
    if (window->windowHandle() != nullptr && frame->windowHandle() != nullptr) {
        window->windowHandle()->setTransientParent(frame->windowHandle());
    }
}

const QScreen* ScreenOf(HWND owner) {
    if (const QWidget* frame = OwnerFrame(owner)) {
        return frame->screen();
    }
    return QGuiApplication::primaryScreen();
}

void ShrinkToScreen(QWidget* window, const QScreen* screen) {
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    const QSize size = window->size().boundedTo(screen->availableGeometry().size());
    if (size != window->size()) {
        window->resize(size);
    }
}

void KeepInsideScreen(QWidget* window, const QScreen* screen) {
    ShrinkToScreen(window, screen);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    const QRect room = screen->availableGeometry();
    const QSize size = window->size();
    window->move(std::clamp(window->x(), room.left(),
                            std::max(room.left(), room.right() + 1 - size.width())),
                 std::clamp(window->y(), room.top(),
                            std::max(room.top(), room.bottom() + 1 - size.height())));
}

int WidthForCaption(const QString& caption) {
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    return metrics.horizontalAdvance(caption) + kTitleBarLinesBesideText * metrics.height();
}
