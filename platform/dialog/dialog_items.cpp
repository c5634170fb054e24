// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog-item functions: texts, numbers, check marks and messages of a dialog's controls.
#include "platform/dialog/dialog_items.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog/dialog_box.h"
#include "platform/dialog/dialog_state.h"
#include "platform/text/text_copy.h"
#include "platform/window/message_loop.h"
#include "platform/window/window_record.h"

namespace {

// The limits of a 16-bit number; a negative one may go one further than kLargestSigned, which
// ReadDialogNumber allows for.
constexpr long kLargestUnsigned = 65535;
constexpr long kLargestSigned = 32767;

// Null when the dialog or control is not there or the control's widget is gone. Callers pass the
// result straight to qobject_cast, which gives null for null.
QWidget* ItemWidget(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    return control != nullptr ? control->widget.data() : nullptr;
}

// None means no control, or one of a kind without text, as distinct from a control whose text is
// empty.
std::optional<QString> TextOf(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return edit->text();
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        return combo->currentText();
    }
    return std::nullopt;
}

// A combo box can be read by TextOf but not set here: its text follows the selected item, so the
// answer is false.
bool SetTextOf(QWidget* widget, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else {
        return false;
    }
    return true;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// A 16-bit number in decimal, blanks around it allowed; none for anything else, a sign on an
// unsigned number, or a value out of range.
std::optional<UINT> ReadDialogNumber(std::string_view text, bool isSigned) {
    text = TrimBlanks(text);
    // On an unsigned number the minus stays in the text, and the digit loop then refuses it.
    const bool negative = isSigned && !text.empty() && text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    // Catches blanks alone and a lone "-", which would otherwise read as 0.
    if (text.empty()) {
        return std::nullopt;
    }
    // So "-32768" is accepted while "32768" is refused.
    const long largest = !isSigned  ? kLargestUnsigned
                         : negative ? kLargestSigned + 1
                                    : kLargestSigned;
    long value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        value = value * 10 + (digit - '0');
        // Tested after each digit: value is at most 65535 before the next one, so it never passes
        // 655359 and cannot overflow however long the text is.
        if (value > largest) {
            return std::nullopt;
        }
    }
    // A negative number wraps into the unsigned result; the caller casts it back to a signed type.
    return static_cast<UINT>(negative ? -value : value);
}

}  // namespace

int GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    // A missing control reads as an empty text.
    const std::optional<QString> text = TextOf(ItemWidget(dialog, id));
    const std::string utf8 = text ? text->toUtf8().toStdString() : std::string();
    return CopyTextCut(utf8, buffer, static_cast<std::size_t>(size));
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text) {
    if (!SetTextOf(ItemWidget(dialog, id), QString::fromUtf8(text != nullptr ? text : ""))) {
        return FALSE;
    }
    // The control's EN_CHANGE reaches the dialog before this call returns.
    DeliverSentMessages();
    return TRUE;
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    const std::optional<QString> text = TextOf(ItemWidget(dialog, id));
    const std::optional<UINT> value =
        text ? ReadDialogNumber(text->toUtf8().toStdString(), isSigned != FALSE) : std::nullopt;
    // Only this flag tells a control that holds "0" from one whose text is no number, as both
    // return 0.
    if (translated != nullptr) {
        *translated = value ? TRUE : FALSE;
    }
    return value.value_or(0);
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    // Signed keeps the low 16 bits, so 65535 is written as "-1"; unsigned writes the value whole,
    // even one above 65535 that GetDlgItemInt would refuse.
    const std::string text = isSigned != FALSE ? std::to_string(static_cast<std::int16_t>(value))
                                               : std::to_string(value);
    return SetDlgItemText(dialog, id, text.c_str());
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    auto* box = qobject_cast<QCheckBox*>(ItemWidget(dialog, id));
    if (box == nullptr) {
        return FALSE;
    }
    // The dialog gets no BN_CLICKED from this, since the notification hangs on Qt's clicked
    // signal, which setChecked does not emit.
    box->setChecked(check != BST_UNCHECKED);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    const auto* box = qobject_cast<QCheckBox*>(ItemWidget(dialog, id));
    // A control that is missing or is no check box counts as unchecked.
    return box != nullptr && box->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    // The 0 for a missing control can also be a real answer, such as CB_GETCURSEL with the first
    // item selected.
    return control != nullptr ? SendMessage(control, message, wParam, lParam) : 0;
}
