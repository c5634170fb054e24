// SPDX-License-Identifier: GPL-3.0-or-later
// The test seam's hands inside a running dialog, and what it reads of one. The hands work the
// real widgets, so that the notifications come as they come for a user, and then let the loop
// deliver them.
#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "platform/dialog/dialog_box.h"
#include "platform/dialog/dialog_state.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/message_loop.h"
#include "platform/window/window_record.h"

namespace {

// Works a dialog's controls as a user would and reads back how they look. Functions that take a
// control number reach the widget through ItemWidget; the others start from the dialog's state or
// its focused widget. Those that change something end with DeliverSentMessages, so that the dialog
// has handled the notifications before the test looks at the result. Nothing is remembered here
// between calls.
constexpr WPARAM kTabKey = 0x09;

// Null when the dialog has no such control or its widget is gone. qobject_cast passes null on, so
// callers need one test for a missing control and one of the wrong kind.
QWidget* ItemWidget(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    return control != nullptr ? control->widget.data() : nullptr;
}

// Any other key becomes Key_unknown, which PressDialogKey still sends.
Qt::Key QtKeyFor(WPARAM virtualKey) {
    switch (virtualKey) {
        case VK_RETURN:
            return Qt::Key_Return;
        case VK_ESCAPE:
            return Qt::Key_Escape;
        case kTabKey:
            return Qt::Key_Tab;
        default:
            return Qt::Key_unknown;
    }
}

}  // namespace

void TypeDlgItemText(HWND dialog, int id, const std::string& text) {
    auto* edit = qobject_cast<QLineEdit*>(ItemWidget(dialog, id));
    if (edit == nullptr) {
        return;
    }
    // Inserting over the selection replaces the old text and, unlike setText, respects the field's
    // validator and emits textEdited. An empty text just deletes what was there.
    edit->setFocus();
    edit->selectAll();
    edit->insert(QString::fromUtf8(text.c_str()));
    DeliverSentMessages();
}

BOOL ClickDlgItem(HWND dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(ItemWidget(dialog, id));
    // click() does nothing on a disabled button, so FALSE tells the test that no press happened.
    if (button == nullptr || !button->isEnabled()) {
        return FALSE;
    }
    button->click();
    DeliverSentMessages();
    return TRUE;
}

BOOL ChooseDlgComboItem(HWND dialog, int id, int index) {
    auto* combo = qobject_cast<QComboBox*>(ItemWidget(dialog, id));
    // With 3 items, indexes 0 to 2 pass; setCurrentIndex would take -1 as clearing the choice.
    if (combo == nullptr || !combo->isEnabled() || index < 0 || index >= combo->count()) {
        return FALSE;
    }
    // What the combo box does when the user picks an item from its list.
    combo->setCurrentIndex(index);
    // Qt emits activated for a user's pick but not for setCurrentIndex, so it is emitted by hand,
    // even when the item was already chosen.
    emit combo->activated(index);
    DeliverSentMessages();
    return TRUE;
}

void PressDialogKey(HWND dialog, WPARAM virtualKey) {
    const DialogState* state = DialogStateOf(dialog);
    if (state == nullptr) {
        return;
    }
    // The window remembers its focus child even while it is not the active window; without one,
    // the window itself gets the key.
    QWidget* target = state->widgets.window->focusWidget();
    if (target == nullptr) {
        target = state->widgets.window;
    }
    const Qt::Key key = QtKeyFor(virtualKey);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Tab ? "\t" : "");
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
    DeliverSentMessages();
}

int FocusedDlgItem(HWND dialog) {
    const DialogState* state = DialogStateOf(dialog);
    if (state == nullptr) {
        return -1;
    }
    // Focus on the dialog itself counts as no item, as does no focus at all: both give -1.
    HWND control = WindowFromWidget(state->widgets.window->focusWidget());
    return control != nullptr && control != dialog ? control->controlId : -1;
}

PixelRect DlgItemPlace(HWND dialog, int id) {
    const QWidget* widget = ItemWidget(dialog, id);
    if (widget == nullptr) {
        return {0, 0, 0, 0};
    }
    // In pixels, relative to the widget's parent rather than the screen.
    const QRect place = widget->geometry();
    return {place.x(), place.y(), place.width(), place.height()};
}

BOOL DlgItemShowsWholeText(HWND dialog, int id) {
    QWidget* widget = ItemWidget(dialog, id);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        QStyleOptionComboBox option;
        // Gives the style the combo's real size, state and direction, so that the edit field
        // computed below matches the drawn one.
        option.initFrom(combo);
        option.editable = false;
        option.frame = combo->hasFrame();
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        // The chosen item is drawn one pixel in from either side of the field.
        const int room = field.width() - 2;
        // Every item is measured, not just the chosen one: a field 100 wide leaves 98, and a
        // single item of 99 gives FALSE.
        for (int item = 0; item < combo->count(); ++item) {
            if (combo->fontMetrics().horizontalAdvance(combo->itemText(item)) > room) {
                return FALSE;
            }
        }
    } else if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->wordWrap()) {
        // A wrapped text that needs 40 pixels of height at the label's width does not fit a label
        // 26 high.
        return label->heightForWidth(label->width()) <= label->height();
    }
    // Also the answer for a missing control, a label without word wrap and other kinds of widget.
    return TRUE;
}

PixelRect DialogClientPlace(HWND dialog) {
    const DialogState* state = DialogStateOf(dialog);
    return state != nullptr
               ? PixelRect{0, 0, state->widgets.client->width(), state->widgets.client->height()}
               : PixelRect{0, 0, 0, 0};
}

DialogFontMetrics DialogUnitsBase(HWND dialog) {
    const DialogState* state = DialogStateOf(dialog);
    return state != nullptr ? state->widgets.metrics : DialogFontMetrics{0, 0};
}
