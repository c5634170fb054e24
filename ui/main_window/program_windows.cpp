// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/program_windows.h"

HWND MainWindow = nullptr;
HWND EntryListBox = nullptr;
HINSTANCE InstanceHandle = nullptr;
