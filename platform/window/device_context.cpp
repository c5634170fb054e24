// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing on a window outside its painting: rectangles of windows, display contexts, filling
// and icons. What is drawn goes onto the window's persistent drawing layer.
#include <QColor>
#include <QPoint>
#include <QRect>

#include "platform/gdi/brush.h"
#include "platform/gdi/drawing_overlay.h"
#include "platform/gdi/icon.h"
#include "platform/window/device_context.h"
#include "platform/window/window_record.h"

struct DeviceContextRecord {
    HWND window;
};

namespace {

QWidget* ClientOf(HDC dc) {
    if (dc == nullptr || !IsLiveWindow(dc->window)) {
        return nullptr;
    }
    return dc->window->client.data();
}

HDC AcquireForPaint(HWND window) {
    return GetDC(window);
}

void ReleaseAfterPaint(HWND window, HDC dc) {
    ReleaseDC(window, dc);
}

// BeginPaint hands out the same contexts: what is drawn in WM_PAINT is kept like any drawing.
const bool kPaintContextsInstalled =
    (SetPaintContextHooks({AcquireForPaint, ReleaseAfterPaint}), true);

QRect FromRECT(const RECT& rect) {
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

}  // namespace

BOOL GetWindowRect(HWND window, RECT* rect) {
    if (!IsLiveWindow(window) || window->widget == nullptr || rect == nullptr) {
        return FALSE;
    }
    const QWidget* widget = window->widget;
    // A top-level window's rectangle takes in its frame; a child's is where it stands.
    const QRect place = widget->isWindow()
                            ? widget->frameGeometry()
                            : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    *rect =
        RECT{place.left(), place.top(), place.left() + place.width(), place.top() + place.height()};
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    if (!IsLiveWindow(window) || window->client == nullptr || point == nullptr) {
        return FALSE;
    }
    const QPoint local = window->client->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{local.x(), local.y()};
    return TRUE;
}

HDC GetDC(HWND window) {
    if (!IsLiveWindow(window) || window->client == nullptr) {
        return nullptr;
    }
    return new DeviceContextRecord{window};
}

int ReleaseDC(HWND, HDC dc) {
    if (dc == nullptr) {
        return 0;
    }
    delete dc;
    return 1;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    QWidget* client = ClientOf(dc);
    if (client == nullptr || rect == nullptr || brush == nullptr) {
        return 0;
    }
    FillOnOverlay(client, FromRECT(*rect),
                  QColor(RedOf(brush->color), GreenOf(brush->color), BlueOf(brush->color)));
    return 1;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    QWidget* client = ClientOf(dc);
    if (client == nullptr || icon == nullptr) {
        return FALSE;
    }
    return DrawIconOnOverlay(client, QPoint(x, y), icon->source) ? TRUE : FALSE;
}
