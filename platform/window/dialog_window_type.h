// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The type a dialog declares to an X11 window manager, for the managers that keep their
// minimize and maximize on every dialog, whatever its Motif hints leave out.

class QWidget;

/// On X11, under a window manager that offers minimize and maximize on a dialog although its
/// Motif hints leave them out (Openbox), declares window (created, not shown yet) a toolbar
/// ahead of the types it has: the one kind of framed window to which such a manager offers
/// neither, while the window keeps its frame, its close button and the focus. Under any other
/// window manager, and on other platforms, it does nothing.
void DeclareTypeWithoutMinimizeOrMaximize(QWidget* window);
