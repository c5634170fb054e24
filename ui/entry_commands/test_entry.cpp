// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/entry_commands/test_entry.h"

#include "core/file_stamp.h"
#include "core/stamp_text.h"
#include "core/text_field.h"
#include "core/watch_list.h"
#include "platform/window/user.h"
#include "scan/busy_launch.h"
#include "ui/entry_commands/selected_row.h"

namespace {

// Nothing changed: the stamp now is also the one before.
LaunchContext TestContext(const WatchEntry& entry) {
    LaunchContext context;
    context.watchedPath = FieldText(entry.watchedPath);
    context.stamp = IsZeroStamp(entry.stamp) ? "" : FormatStampText(entry);
    context.previousStamp = context.stamp;
    context.reason = LaunchReason::kTest;
    return context;
}

}  // namespace

void TestSelectedEntry(HWND mainWindow) {
    const int row = SelectedRowOrComplain(mainWindow);
    if (row == LB_ERR) {
        return;
    }
    // A launch as a change would make it, under the same busy policy; the stamp, the row and
    // the section stay as they were, so the next scan sees no change.
    const WatchEntry* entry = FindEntryByIndex(row);
    if (entry == nullptr) {
        return;
    }
    if (LaunchUnderPolicy(mainWindow, *entry, TestContext(*entry)) == BusyStep::kSkip) {
        const std::string text = "The last launch of " +
                                 std::string(FieldText(entry->watchedPath)) +
                                 " still runs, and its launch options skip a launch meanwhile: "
                                 "nothing was started.";
        MessageBox(mainWindow, text.c_str(), "Test Entry", MB_OK | MB_ICONEXCLAMATION);
    }
}
