// SPDX-License-Identifier: GPL-3.0-or-later
// The program's dialog templates, opened by the real dialog layer: every control stands
// inside its dialog where nothing covers it, and a click on it does what a click on such a
// control does (a button sends its command, a field or list takes the focus).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/dialog/dialog_box.h"
#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/resources.h"
#include "platform/window/user.h"
#include "tests/support/dialog_hands.h"
#include "ui/resource_script.h"

namespace {

struct Command {
    int id;
    int notification;
};
std::vector<Command> commandsReceived;

// Takes every command and ends nothing, so that each control can be clicked in turn.
BOOL RecordingProcedure(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        return TRUE;
    }
    if (message == WM_COMMAND) {
        commandsReceived.push_back({LOWORD(wParam), HIWORD(static_cast<std::uintptr_t>(lParam))});
        return TRUE;
    }
    return FALSE;
}

bool Inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// What the user finds at the middle of the control: the control itself (or a part of it).
bool UncoveredAtItsMiddle(QWidget* control) {
    QWidget* parent = control->parentWidget();
    QWidget* hit = parent->childAt(control->geometry().center());
    return hit == control || control->isAncestorOf(hit);
}

void CheckControl(HWND dialog, const ControlTemplate& control) {
    SCOPED_TRACE(std::string(control.className) + " " + std::to_string(control.id) + " \"" +
                 control.text + "\"");
    QWidget* widget = ControlWidget(dialog, control.id);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_TRUE(Inside(DlgItemPlace(dialog, control.id), DialogClientPlace(dialog)));
    EXPECT_TRUE(UncoveredAtItsMiddle(widget));
    const std::string kind = control.className;
    if (kind == "static" || !ControlEnabled(dialog, control.id)) {
        return;
    }
    commandsReceived.clear();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    LetDialogRun();
    if (kind == "button") {
        ASSERT_FALSE(commandsReceived.empty()) << "the click sent no command";
        EXPECT_EQ(commandsReceived.back().id, control.id);
        EXPECT_EQ(commandsReceived.back().notification, BN_CLICKED);
    } else {
        EXPECT_EQ(FocusedDlgItem(dialog), control.id) << "the click gave it no focus";
    }
    // A list that the click opened is closed again, so that it covers no other control.
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
        list->hidePopup();
        LetDialogRun();
    }
}

TEST(ResourceScript, EveryControlOfEveryDialogTakesAClickWhereItStands) {
    RegisterResourceScript(&OndrelResources);
    ASSERT_FALSE(OndrelResources.dialogs.empty());
    for (const DialogTemplate& dialog : OndrelResources.dialogs) {
        SCOPED_TRACE(dialog.name);
        bool opened = false;
        WhenNextDialogOpens([&](HWND window) {
            opened = true;
            for (const ControlTemplate& control : dialog.controls) {
                CheckControl(window, control);
            }
            EndDialog(window, 0);
        });
        EXPECT_EQ(DialogBox(nullptr, dialog.name, nullptr, RecordingProcedure), 0);
        EXPECT_TRUE(opened);
    }
}

}  // namespace
