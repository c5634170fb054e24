// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A look at a dialog that a menu command of the running program opens, taken while it is up,
// after which the dialog is closed: for the tests of how the window system shows dialogs.

#include <functional>

#include "platform/types.h"
#include "tests/support/program_session.h"

class QWidget;

/// Chooses the menu command, runs look on the program's own dialog it opens and closes that;
/// false when no dialog opened.
bool LookAtDialogOf(ProgramSession& session, UINT command,
                    const std::function<void(QWidget* dialog)>& look);

/// Chooses the menu command, runs look on the modal widget it shows (a system dialog such as
/// the Open dialog, which shows inside the command) once it is visible, and closes that; false
/// when none came up.
bool LookAtModalWidgetOf(ProgramSession& session, UINT command,
                         const std::function<void(QWidget* dialog)>& look);
