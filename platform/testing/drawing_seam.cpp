// SPDX-License-Identifier: GPL-3.0-or-later
// What tests read of the drawing kept on a window.
#include <QColor>

#include "platform/gdi/brush.h"
#include "platform/gdi/drawing_overlay_widget.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/window_record.h"

namespace {

// Reads one pixel of a window's drawing overlay as a colour. A dead window, a missing client or
// overlay, a point outside the canvas and a fully transparent pixel all give this one value, whose
// set top byte no COLORREF colour has.
constexpr DWORD kNothingDrawn = 0xFFFFFFFF;

}  // namespace

DWORD DrawnPixel(HWND window, int x, int y) {
    if (!IsLiveWindow(window) || window->client == nullptr) {
        return kNothingDrawn;
    }
    const DrawingOverlay* overlay = FindDrawingOverlay(window->client);
    if (overlay == nullptr) {
        return kNothingDrawn;
    }
    const QImage& canvas = overlay->Canvas();
    // The range test comes first, since pixelColor must not be asked about a point outside the
    // image.
    if (!canvas.valid(x, y) || canvas.pixelColor(x, y).alpha() == 0) {
        return kNothingDrawn;
    }
    const QColor color = canvas.pixelColor(x, y);
    return MakeColorRef(color.red(), color.green(), color.blue());
}
