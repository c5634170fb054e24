// SPDX-License-Identifier: GPL-3.0-or-later
// Brushes and the system colours, which come from the desktop's palette.
#include "platform/gdi/brush.h"

#include <QApplication>
#include <QPalette>

namespace {

COLORREF FromQColor(const QColor& color) {
    return MakeColorRef(color.red(), color.green(), color.blue());
}

}  // namespace

COLORREF GetSysColor(int index) {
    const QPalette palette = QApplication::palette();
    // The window colour is the background of text fields and lists, which the palette calls
    // Base; any other colour asked for is the general window background.
    const QPalette::ColorRole role = index == COLOR_WINDOW ? QPalette::Base : QPalette::Window;
    return FromQColor(palette.color(QPalette::Active, role));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return new BrushRecord{color & 0x00FFFFFF, false};
}

HBRUSH GetStockObject(int object) {
    static BrushRecord white{MakeColorRef(255, 255, 255), true};
    return object == WHITE_BRUSH ? &white : nullptr;
}

BOOL DeleteObject(HBRUSH brush) {
    if (brush == nullptr) {
        return FALSE;
    }
    if (!brush->stock) {
        delete brush;
    }
    return TRUE;
}
