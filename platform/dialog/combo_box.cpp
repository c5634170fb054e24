// SPDX-License-Identifier: GPL-3.0-or-later
// The drop-down list of a dialog, driven by its messages.
#include "platform/dialog/combo_box.h"

#include <QComboBox>

#include "platform/dialog/dialog_state.h"
#include "platform/window/window_record.h"

namespace {

// Item indexes arrive as 16-bit values from the program's integers: 0xFFFF is -1.
int IndexFrom(WPARAM wParam) {
    if (wParam == 0xFFFF) {
        return -1;
    }
    return static_cast<int>(static_cast<std::intptr_t>(wParam));
}

}  // namespace

LRESULT ComboBoxProcedure(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* box = qobject_cast<QComboBox*>(combo->widget.data());
    if (box == nullptr) {
        return DefWindowProc(combo, message, wParam, lParam);
    }
    switch (message) {
        case CB_ADDSTRING: {
            const auto* text = reinterpret_cast<const char*>(lParam);
            const bool noneSelected = box->currentIndex() < 0;
            box->addItem(QString::fromUtf8(text != nullptr ? text : ""));
            // Qt selects the first item added; the list keeps nothing selected until told.
            if (noneSelected) {
                box->setCurrentIndex(-1);
            }
            // Items come after the list is made: its width is fitted to them as they come.
            if (const DialogState* dialog = DialogStateOf(combo->parent)) {
                WidenControlToText(dialog->widgets, box);
            }
            return box->count() - 1;
        }
        case CB_SETCURSEL: {
            const int index = IndexFrom(wParam);
            // -1 or an index past the end leaves nothing selected.
            if (index < 0 || index >= box->count()) {
                box->setCurrentIndex(-1);
                return CB_ERR;
            }
            box->setCurrentIndex(index);
            return index;
        }
        case CB_GETCURSEL:
            return box->currentIndex() < 0 ? CB_ERR : box->currentIndex();
        default:
            return DefWindowProc(combo, message, wParam, lParam);
    }
}
