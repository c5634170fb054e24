// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What screen readers are told of the program's windows beyond what the toolkit tells.

class QAction;

/// Installs, once, the accessible roles and names of the program's windows: a dialog window
/// made from a template is announced as a dialog, and a menu item by its text without the
/// mnemonic and without the key shown after its tab, which it gives as its key instead.
void InstallAccessibleRoles();

/// Marks a menu item's action as one of the program's, so that it gets the name above.
void MarkProgramMenuItem(QAction* action);
