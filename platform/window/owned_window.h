// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows that stand over another: dialogs and message boxes over their owner's top-level
// window, and any window kept within the screen that shows it.

#include "platform/types.h"

class QScreen;
class QString;
class QWidget;

/// Makes window (a dialog or a message box, not shown yet) stand over owner's top-level
/// window: the desktop's transient child of it, modal to it alone, with its icon, and without
/// minimize or maximize buttons. Without a live owner it is modal to the whole program. A modal
/// window that the desktop hid comes back when its owner is activated.
void StandOverOwner(QWidget* window, HWND owner);

/// The screen of owner's top-level window, else the primary screen; null when there is none.
const QScreen* ScreenOf(HWND owner);

/// Shrinks window, where it is larger, to the available area of the screen (the primary one
/// when null), so that its frame can be placed there whole.
void ShrinkToScreen(QWidget* window, const QScreen* screen);

/// ShrinkToScreen, then moves window wholly inside the screen's available area.
void KeepInsideScreen(QWidget* window, const QScreen* screen);

/// The least width of a window whose title bar shows caption whole, beside its icon and its
/// buttons, in the font of title bars.
int WidthForCaption(const QString& caption);
