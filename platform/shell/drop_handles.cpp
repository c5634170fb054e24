// SPDX-License-Identifier: GPL-3.0-or-later
// DragQueryFile and DragFinish over the drops the window layer has taken.
#include "platform/shell/drop_handles.h"

#include "platform/shell/shell.h"
#include "platform/text/text_copy.h"

namespace {

constexpr DWORD kCountQuery = 0xFFFFFFFF;

}  // namespace

std::map<HDROP, std::vector<std::string>>& LiveDropHandles() {
    static std::map<HDROP, std::vector<std::string>> drops;
    return drops;
}

HDROP MakeDropHandle(std::vector<std::string> paths) {
    static HDROP last = 0;
    // Counted up before use, so the first handle is 1, and the next drop does not get a finished
    // handle's number again.
    ++last;
    LiveDropHandles().emplace(last, std::move(paths));
    return last;
}

DWORD DragQueryFile(HDROP drop, DWORD index, char* buffer, UINT size) {
    const auto found = LiveDropHandles().find(drop);
    if (found == LiveDropHandles().end()) {
        return 0;
    }
    const std::vector<std::string>& paths = found->second;
    if (index == kCountQuery) {
        return static_cast<DWORD>(paths.size());
    }
    if (index >= paths.size()) {
        return 0;
    }
    if (buffer == nullptr) {
        return static_cast<DWORD>(paths[index].size());
    }
    return static_cast<DWORD>(CopyTextCut(paths[index], buffer, size));
}

void DragFinish(HDROP drop) {
    // Erasing by key does nothing for an unknown or already finished handle.
    LiveDropHandles().erase(drop);
}
