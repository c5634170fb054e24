#pragma once
// Where a dialog stands: over its owner's top-level window, as a window of its own.

#include "platform/types.h"

class QWidget;

/// The top-level window that a dialog of owner stands over and disables while it runs; null
/// for no owner or a destroyed one.
HWND DialogOwnerWindow(HWND owner);

/// Makes the dialog's window a transient window of the owner's, so that the desktop keeps it
/// over the owner and centres or stacks it with it. Nothing for a null or destroyed owner.
void StandOverOwner(QWidget* dialog, HWND owner);
