// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The way in for tests to dialogs and the Open dialog. The program installs no hook: every
// dialog waits for its user and nothing is recorded.

#include <optional>
#include <string>
#include <vector>

#include "platform/dialog/open_dialog.h"
#include "platform/types.h"

class QFileDialog;

/// The files chosen in the Open dialog, in order; none when it was cancelled.
using ChosenFiles = std::optional<std::vector<std::string>>;

struct DialogHook {
    /// Called each time a dialog's loop would wait, until it gives true once: it then did what
    /// it had to do in that dialog (typically pressing a button that ends it).
    bool (*dialogIdle)(HWND dialog);
    /// Called as the dialog procedure is given WM_PAINT.
    void (*dialogPainted)(HWND dialog);
    /// Called as GetOpenFileName starts; true when it answered the request itself (chosen is
    /// then the answer), false to let the dialog show.
    bool (*answerOpenDialog)(const OPENFILENAME& request, ChosenFiles* chosen);
    /// Called each time a shown Open dialog's loop would wait; true when it did something.
    bool (*openDialogIdle)(QFileDialog* dialog);
};

/// The installed hook; null in the program.
inline const DialogHook* InstalledDialogHook = nullptr;
