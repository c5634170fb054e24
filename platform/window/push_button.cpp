// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/push_button.h"

#include <QPushButton>

#include "platform/window/controls.h"
#include "platform/window/message_loop.h"
#include "platform/window/user.h"
#include "platform/window/window_record.h"

// Puts a QPushButton into the parent's client widget and has AdoptWindow give it a window handle,
// which the click handler captures to send BN_CLICKED. The parent is checked first, since its
// client widget is needed.
HWND CreatePushButton(HWND parent, const char* title, DWORD style, int x, int y, int width,
                      int height, int controlId) {
    if (!IsLiveWindow(parent) || parent->client == nullptr) {
        return nullptr;
    }
    auto* button =
        new QPushButton(QString::fromUtf8(title != nullptr ? title : ""), parent->client);
    // Enter is the window's to handle, not Qt's.
    button->setAutoDefault(false);
    HWND window = AdoptWindow(button, button, "Button", DefWindowProc, parent, controlId, style);
    // CW_USEDEFAULT counts as 0 on either axis: x = CW_USEDEFAULT with y = 20 gives (0, 20).
    button->setGeometry(x == CW_USEDEFAULT ? 0 : x, y == CW_USEDEFAULT ? 0 : y, width, height);
    QObject::connect(button, &QPushButton::clicked,
                     [window] { SendCommandNotification(window, BN_CLICKED); });
    return window;
}
