// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/dialog_look.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "ui/main_window/program_windows.h"

// Chooses a menu command of the running program, hands the dialog it brings up to a callback and
// then closes that dialog. One function catches the dialog through the seam's hook, the other by
// polling Qt for a modal widget. Both arm their catch before choosing the command, because a
// dialog may run its own loop inside that call.
bool LookAtDialogOf(ProgramSession& session, UINT command,
                    const std::function<void(QWidget* dialog)>& look) {
    bool opened = false;
    WhenNextDialogOpens([&](HWND dialog) {
        opened = true;
        look(WidgetOfWindow(dialog));
        WidgetOfWindow(dialog)->close();
    });
    if (!ChooseMenuItem(MainWindow, command)) {
        ADD_FAILURE() << "the menu has no command " << command;
        return false;
    }
    session.Pump();
    return opened;
}

bool LookAtModalWidgetOf(ProgramSession& session, UINT command,
                         const std::function<void(QWidget* dialog)>& look) {
    bool looked = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || !dialog->isVisible()) {
            return;
        }
        // Stopped before look runs, so that a look which lets events through is not entered again
        // by the next tick.
        timer.stop();
        look(dialog);
        looked = true;
        dialog->close();
    });
    timer.start();
    if (!ChooseMenuItem(MainWindow, command)) {
        ADD_FAILURE() << "the menu has no command " << command;
        return false;
    }
    session.Pump();
    return looked;
}
