// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/entry_settings/entry_icon.h"

// The icon preview of the entry settings dialog.
#include <charconv>
#include <cstdio>
#include <cstring>

#include "core/watch_entry.h"
#include "launch/command_split.h"
#include "launch/program_answers.h"
#include "platform/dialog/dialog_box.h"
#include "platform/gdi/icon.h"
#include "platform/shell/shell.h"
#include "platform/window/device_context.h"
#include "platform/window/user.h"
#include "ui/main_window/program_windows.h"
#include "ui/resource_script.h"

namespace {

constexpr double kFirstVersionWithIcons = 3.0;

// The platform version as a number, such as 3.1 for "3.10". Read without the locale, which may
// write decimals with a comma.
double PlatformVersion() {
    const DWORD version = GetVersion();
    char text[16] = {};
    std::snprintf(text, sizeof text, "%d.%d", static_cast<int>(version & 0xFF),
                  static_cast<int>((version >> 8) & 0xFF));
    double number = 0;
    std::from_chars(text, text + std::strlen(text), number);
    return number;
}

// The application's icon, or none when no program is found for the command line, or when its
// file does not answer (the preview is no place to ask the user, and a paint must not wait).
HICON ApplicationIcon(const WatchEntry& entry) {
    if (!ProgramAnswers(ExtractProgram(entry.commandLine), entry.workDir)) {
        return nullptr;
    }
    char program[kEntryTextSize] = {};
    if (FindExecutable(entry.commandLine, entry.workDir, program) <= 32) {
        return nullptr;
    }
    return ExtractIcon(InstanceHandle, program, 0);
}

RECT IconAreaInDialog(HWND dialog) {
    RECT area{};
    GetWindowRect(GetDlgItem(dialog, IDC_ICON_AREA), &area);
    POINT topLeft{area.left, area.top};
    POINT bottomRight{area.right, area.bottom};
    ScreenToClient(dialog, &topLeft);
    ScreenToClient(dialog, &bottomRight);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

}  // namespace

void DrawEntryIcon(HWND dialog, const WatchEntry& entry) {
    if (!(PlatformVersion() > kFirstVersionWithIcons)) {
        return;
    }
    // The values the entry holds, not what the fields show.
    HICON icon = ApplicationIcon(entry);
    const RECT area = IconAreaInDialog(dialog);
    HDC dc = GetDC(dialog);
    // The dialog's own background, which the window colour was where dialogs were white: here
    // the window colour is the white of text fields, and a white square would stand out.
    HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &area, brush);
    if (icon != nullptr) {
        DrawIcon(dc, area.left, area.top, icon);
    }
    ReleaseDC(dialog, dc);
    DeleteObject(brush);
    DestroyIcon(icon);
}
