// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A user's hands inside a running dialog: real mouse clicks and key presses on the dialog's
// real widgets (Qt's test functions), after which the dialog's own loop delivers what they
// caused. The seam only gets the test into the dialog (WhenNextDialogOpens).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "platform/dialog/dialog_box.h"
#include "platform/dialog/dialog_items.h"
#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/user.h"

/// The widget of a dialog's control.
inline QWidget* ControlWidget(HWND dialog, int id) {
    return WidgetOfWindow(GetDlgItem(dialog, id));
}

/// Lets the dialog's loop deliver what the hands caused, without ending the test's action.
inline void LetDialogRun() {
    RunUntilIdle();
}

/// A click in the middle of a button or check box.
inline void ClickControl(HWND dialog, int id) {
    QWidget* widget = ControlWidget(dialog, id);
    ASSERT_NE(widget, nullptr) << "control " << id;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    LetDialogRun();
}

/// Replaces an edit's text as a user does: a click into it, Ctrl+A, then typing (an empty text
/// is typed as Backspace).
inline void TypeIntoControl(HWND dialog, int id, const std::string& text) {
    QWidget* widget = ControlWidget(dialog, id);
    ASSERT_NE(qobject_cast<QLineEdit*>(widget), nullptr) << "edit " << id;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    if (text.empty()) {
        QTest::keyClick(widget, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(widget, QString::fromUtf8(text.c_str()));
    }
    LetDialogRun();
}

/// A key pressed on a control, such as Home or End on the run-mode list.
inline void PressOnControl(HWND dialog, int id, Qt::Key key) {
    QWidget* widget = ControlWidget(dialog, id);
    ASSERT_NE(widget, nullptr) << "control " << id;
    QTest::keyClick(widget, key);
    LetDialogRun();
}

/// The text an edit shows.
inline std::string ControlText(HWND dialog, int id) {
    char text[1024] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

inline bool ControlEnabled(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

inline bool ControlChecked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

/// The index of the run-mode list's chosen item, or -1.
inline int ChosenItem(HWND dialog, int id) {
    return static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0));
}
