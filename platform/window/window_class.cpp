// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/window_class.h"

#include <QByteArray>

// Holds the registered window classes in one list that lives until the program ends. Registering
// copies the caller's structure into a new record, and lookups walk the list comparing names. Each
// record sits behind its own pointer, so one that FindWindowClass gave out stays valid while the
// list grows.
std::vector<std::unique_ptr<WindowClassRecord>>& RegisteredWindowClasses() {
    static std::vector<std::unique_ptr<WindowClassRecord>> classes;
    return classes;
}

bool SameClassName(const char* a, const char* b) {
    return a != nullptr && b != nullptr && qstricmp(a, b) == 0;
}

const WindowClassRecord* FindWindowClass(const char* className) {
    for (const auto& record : RegisteredWindowClasses()) {
        if (SameClassName(record->className.c_str(), className)) {
            return record.get();
        }
    }
    return nullptr;
}

UINT RegisterClass(const WNDCLASS* windowClass) {
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
        windowClass->lpfnWndProc == nullptr || FindWindowClass(windowClass->lpszClassName)) {
        return 0;
    }
    auto record = std::make_unique<WindowClassRecord>();
    record->fields = *windowClass;
    record->className = windowClass->lpszClassName;
    record->menuName = windowClass->lpszMenuName != nullptr ? windowClass->lpszMenuName : "";
    // The copied text pointers still aim at the caller's strings, so they are turned to the
    // record's own.
    record->fields.lpszClassName = record->className.c_str();
    record->fields.lpszMenuName =
        windowClass->lpszMenuName != nullptr ? record->menuName.c_str() : nullptr;
    RegisteredWindowClasses().push_back(std::move(record));
    return static_cast<UINT>(RegisteredWindowClasses().size());
}
