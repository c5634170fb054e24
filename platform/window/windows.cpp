// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/windows.h"

#include <QApplication>
#include <QIcon>
#include <QLayout>
#include <QPalette>

#include "platform/gdi/brush.h"
#include "platform/gdi/icon.h"
#include "platform/window/application.h"
#include "platform/window/keyboard.h"
#include "platform/window/list_box.h"
#include "platform/window/menu_record.h"
#include "platform/window/message_loop.h"
#include "platform/window/owned_window.h"
#include "platform/window/push_button.h"
#include "platform/window/resource_lookup.h"
#include "platform/window/user.h"
#include "platform/window/window_class.h"
#include "platform/window/window_record.h"
#include "platform/window/window_widgets.h"

namespace {

// What CW_USEDEFAULT gives a top-level window.
constexpr int DefaultWidth = 640;
constexpr int DefaultHeight = 420;

// The first character of the source decides: ':' is a Qt resource and '/' an absolute file path,
// while other text, such as "edit-copy", is looked up by name in the icon theme. A null icon gives
// an empty QIcon.
QIcon QIconFromRecord(HICON icon) {
    if (icon == nullptr) {
        return QIcon();
    }
    const QString source = QString::fromStdString(icon->source);
    if (source.startsWith(':') || source.startsWith('/')) {
        return QIcon(source);
    }
    return QIcon::fromTheme(source);
}

// A null brush leaves the palette and the fill of the widget as they were.
void PaintWithBrush(QWidget* client, HBRUSH brush) {
    if (brush == nullptr) {
        return;
    }
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window,
                     QColor(RedOf(brush->color), GreenOf(brush->color), BlueOf(brush->color)));
    client->setPalette(palette);
    // A child widget does not fill its own background by default, so without this the new Window
    // colour would not be painted.
    client->setAutoFillBackground(true);
}

// No window starts larger than the screen can show; where no place is given, the desktop
// chooses one.
void PlaceTopLevel(QWidget* frame, int x, int y, int width, int height) {
    // Width and height fall back separately: CW_USEDEFAULT with a height of 300 gives 640 by 300.
    frame->resize(width == CW_USEDEFAULT ? DefaultWidth : width,
                  height == CW_USEDEFAULT ? DefaultHeight : height);
    // One missing coordinate is enough to leave the place to the desktop: x = 10 with y =
    // CW_USEDEFAULT ignores the 10.
    if (x != CW_USEDEFAULT && y != CW_USEDEFAULT) {
        frame->move(x, y);
        KeepInsideScreen(frame, frame->screen());
    } else {
        ShrinkToScreen(frame, frame->screen());
    }
}

HWND MakeTopLevel(const WindowClassRecord& windowClass, const char* title, DWORD style, int x,
                  int y, int width, int height, HMENU menu) {
    // The program's windows live until it destroys them; the last one going is no reason for
    // Qt to end anything.
    QApplication::setQuitOnLastWindowClosed(false);
    auto* frame = new FrameWidget();
    auto* client = new ClientWidget();
    client->setFocusPolicy(Qt::StrongFocus);
    frame->setCentralWidget(client);
    // Headless, no window system reads a minimum size, and the offscreen platform says on
    // standard error that it cannot take one each time the frame's layout would set it.
    if (PlatformIsHeadless()) {
        frame->layout()->setSizeConstraint(QLayout::SetNoConstraint);
    }
    HWND window = AdoptWindow(frame, client, windowClass.className, windowClass.fields.lpfnWndProc,
                              nullptr, 0, style);
    window->keysThroughQueue = true;
    InstallKeyboardFilter();
    frame->window = window;
    client->window = window;
    frame->setWindowTitle(QString::fromUtf8(title != nullptr ? title : ""));
    frame->setWindowIcon(QIconFromRecord(windowClass.fields.hIcon));
    PaintWithBrush(client, windowClass.fields.hbrBackground);
    if (menu != nullptr) {
        window->menu = menu;
    } else if (const MenuTemplate* classMenu = FindMenuTemplate(windowClass.fields.lpszMenuName)) {
        window->menu = MakeMenuBar(*classMenu, window);
    }
    PlaceTopLevel(frame, x, y, width, height);
    WatchMinimizeRequests(window);
    return window;
}

// One widget serves as both the outer widget and the client area, since a child has no frame. The
// parent is used unchecked; CreateWindow has made sure that it is live.
HWND MakeChild(const WindowClassRecord& windowClass, DWORD style, int x, int y, int width,
               int height, HWND parent, int controlId) {
    auto* client = new ClientWidget();
    client->setParent(parent->client);
    HWND window = AdoptWindow(client, client, windowClass.className, windowClass.fields.lpfnWndProc,
                              parent, controlId, style);
    window->keysThroughQueue = true;
    InstallKeyboardFilter();
    client->window = window;
    PaintWithBrush(client, windowClass.fields.hbrBackground);
    // The position is relative to the parent's client area, so a default coordinate means its left
    // or top edge.
    client->setGeometry(x == CW_USEDEFAULT ? 0 : x, y == CW_USEDEFAULT ? 0 : y, width, height);
    return window;
}

// Whether a shown child covers the whole client area, as the main window's list box does:
// then nothing of the client's own shows, and drawing it now would only cost.
bool CoveredByAChild(const QWidget* client) {
    for (const QObject* object : client->children()) {
        const auto* child = qobject_cast<const QWidget*>(object);
        if (child != nullptr && !child->isWindow() && child->isVisible() &&
            child->geometry().contains(client->rect())) {
            return true;
        }
    }
    return false;
}

}  // namespace

HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE, void*) {
    bool child = (style & WS_CHILD) != 0;
    if (child && !IsLiveWindow(parent)) {
        return nullptr;
    }
    // A child's "menu" is its control id.
    int controlId = child ? static_cast<int>(reinterpret_cast<std::uintptr_t>(menu)) : 0;
    HWND window = nullptr;
    if (SameClassName(className, "Listbox")) {
        if (!child) {
            return nullptr;
        }
        window = CreateListBox(parent, title, style, x, y, width, height, controlId);
    } else if (SameClassName(className, "Button")) {
        if (!child) {
            return nullptr;
        }
        window = CreatePushButton(parent, title, style, x, y, width, height, controlId);
    } else if (const WindowClassRecord* windowClass = FindWindowClass(className)) {
        window = child ? MakeChild(*windowClass, style, x, y, width, height, parent, controlId)
                       : MakeTopLevel(*windowClass, title, style, x, y, width, height, menu);
        if (CallWindowProcedure(window, WM_CREATE, 0, 0) == -1) {
            DestroyWindowRecord(window);
            return nullptr;
        }
    }
    if (window != nullptr && (style & WS_VISIBLE) != 0) {
        ShowWindow(window, SW_SHOW);
    }
    return window;
}

// The menu is read before the record is destroyed and released afterwards, so it outlasts the
// teardown of the window that carries it. This covers a menu the caller passed to CreateWindow
// too, which therefore must not be released again.
BOOL DestroyWindow(HWND window) {
    if (!IsLiveWindow(window)) {
        return FALSE;
    }
    HMENU menu = window->menu;
    DestroyWindowRecord(window);
    if (menu != nullptr) {
        window->menu = nullptr;
        ReleaseMenu(menu);
    }
    return TRUE;
}

BOOL SetWindowText(HWND window, const char* text) {
    if (!IsLiveWindow(window) || window->widget == nullptr) {
        return FALSE;
    }
    window->widget->setWindowTitle(QString::fromUtf8(text != nullptr ? text : ""));
    return TRUE;
}

BOOL ShowWindow(HWND window, int showState) {
    if (!IsLiveWindow(window) || window->widget == nullptr) {
        return FALSE;
    }
    QWidget* widget = window->widget;
    BOOL wasVisible = widget->isVisible() ? TRUE : FALSE;
    bool topLevel = widget->isWindow();
    switch (showState) {
        case SW_HIDE:
            widget->hide();
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
            if (topLevel) {
                window->minimizedHere = true;
                widget->showMinimized();
            } else {
                widget->show();
            }
            break;
        case SW_SHOWMAXIMIZED:
            topLevel ? widget->showMaximized() : widget->show();
            EndMinimizedHere(window);
            break;
        case SW_RESTORE:
            if (topLevel && FrameIsMinimized(window)) {
                // Back to the size it had before it was minimized, maximized or not.
                widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
                widget->show();
            } else {
                topLevel ? widget->showNormal() : widget->show();
            }
            EndMinimizedHere(window);
            break;
        case SW_SHOWNORMAL:
            topLevel ? widget->showNormal() : widget->show();
            EndMinimizedHere(window);
            break;
        default:
            widget->show();
            EndMinimizedHere(window);
            break;
    }
    // The window system tells a window its new size inside this call.
    DeliverSentMessages();
    return wasVisible;
}

BOOL BringWindowToTop(HWND window) {
    if (!IsLiveWindow(window) || window->widget == nullptr || !window->widget->isWindow()) {
        return FALSE;
    }
    QWidget* widget = window->widget;
    // xdg-shell lets a client neither raise nor restore its window, and never tells it of a
    // minimize the compositor made; a window mapped anew is one it shows in front, not
    // minimized. One that a modal window stands over keeps it, and so its modal window.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
        widget->isVisible() && QApplication::activeModalWidget() == nullptr) {
        widget->hide();
        widget->show();
    }
    widget->raise();
    widget->activateWindow();
    return TRUE;
}

void UpdateWindow(HWND window) {
    if (!IsLiveWindow(window) || window->client == nullptr || !window->client->isVisible()) {
        return;
    }
    if (!window->needsPaint) {
        return;
    }
    if (!CoveredByAChild(window->client)) {
        window->client->repaint();
    }
    CallWindowProcedure(window, WM_PAINT, 0, 0);
    window->needsPaint = false;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    if (!IsLiveWindow(window) || window->widget == nullptr) {
        return FALSE;
    }
    QWidget* widget = window->widget;
    if (widget->isWindow()) {
        // For a top-level widget move() counts the window decorations and setGeometry() does not,
        // so setGeometry() would put the title bar above the place asked for.
        widget->move(x, y);
        widget->resize(width, height);
    } else {
        widget->setGeometry(x, y, width, height);
    }
    if (repaint) {
        widget->update();
    }
    DeliverSentMessages();
    return TRUE;
}

// The previous focus is read before anything changes, and it is returned even when the window is
// not live and the focus stays where it was.
HWND SetFocus(HWND window) {
    HWND previous = WindowFromWidget(QApplication::focusWidget());
    if (window == nullptr) {
        if (QWidget* focused = QApplication::focusWidget()) {
            focused->clearFocus();
        }
    } else if (IsLiveWindow(window) && window->client != nullptr) {
        window->client->setFocus(Qt::OtherFocusReason);
        DeliverSentMessages();
    }
    return previous;
}

BOOL IsIconic(HWND window) {
    return IsLiveWindow(window) && FrameIsMinimized(window) ? TRUE : FALSE;
}

// Qt counts a minimized window as visible, and a child inside a hidden parent as not visible.
BOOL IsWindowVisible(HWND window) {
    return IsLiveWindow(window) && window->widget != nullptr && window->widget->isVisible() ? TRUE
                                                                                            : FALSE;
}

// The result is the earlier state, TRUE when the window was already disabled: disabling an enabled
// window twice gives FALSE, then TRUE.
BOOL EnableWindow(HWND window, BOOL enable) {
    if (!IsLiveWindow(window) || window->widget == nullptr) {
        return FALSE;
    }
    BOOL wasDisabled = window->disabled ? TRUE : FALSE;
    window->disabled = enable == FALSE;
    QWidget* widget = window->widget;
    if (!widget->isWindow()) {
        widget->setEnabled(enable != FALSE);
        return wasDisabled;
    }
    // Disabling a Qt window would disable the windows it owns too, the message box or dialog
    // that it is disabled for among them; so its own parts go, and owned windows stay.
    for (QObject* child : widget->children()) {
        auto* part = qobject_cast<QWidget*>(child);
        if (part != nullptr && !part->isWindow()) {
            part->setEnabled(enable != FALSE);
        }
    }
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) {
    if (!IsLiveWindow(window) || window->widget == nullptr) {
        return FALSE;
    }
    // A control answers with its own state, whatever its parent's; the control may have been
    // disabled on its widget directly.
    if (!window->widget->isWindow()) {
        // WA_ForceDisabled is set only when the widget itself was disabled. isEnabled() would also
        // be false for a control that merely sits inside a disabled parent.
        return window->widget->testAttribute(Qt::WA_ForceDisabled) ? FALSE : TRUE;
    }
    return window->disabled ? FALSE : TRUE;
}

// The rectangle and the erase flag are ignored and the whole client area becomes due. update()
// only schedules the paint, so several calls in a row can merge into one.
void InvalidateRect(HWND window, const RECT*, BOOL) {
    if (!IsLiveWindow(window) || window->client == nullptr) {
        return;
    }
    window->needsPaint = true;
    window->client->update();
}

// The paint rectangle is always the whole client area. A window that is not live gives a null
// context and an empty rectangle.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    HDC context = nullptr;
    if (IsLiveWindow(window)) {
        window->needsPaint = false;
        context = AcquirePaintContext(window);
    }
    if (paint != nullptr) {
        QSize size = IsLiveWindow(window) && window->client != nullptr ? window->client->size()
                                                                       : QSize(0, 0);
        *paint = PAINTSTRUCT{context, FALSE, RECT{0, 0, size.width(), size.height()}};
    }
    return context;
}

// The context to release comes from paint->hdc, so this needs the structure that BeginPaint
// filled; with null nothing is released.
void EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (paint != nullptr) {
        ReleasePaintContext(window, paint->hdc);
    }
}

// A procedure that wants to keep its window open on WM_CLOSE must answer the message itself, since
// passing it on here destroys the window.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_PAINT:
            if (IsLiveWindow(window)) {
                window->needsPaint = false;
            }
            return 0;
        case WM_VKEYTOITEM:
            // The list box does what it does with the key.
            return -1;
        default:
            return 0;
    }
}
