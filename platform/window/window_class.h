// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Registered window classes, for the window layer.

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/icon.h"
#include "platform/window/user.h"

// A class owns its icon: the icon lives as long as the class, which is until the program
// ends.
struct WindowClassRecord {
    WNDCLASS fields;  // the text fields point into the strings below
    std::string menuName;
    std::string className;

    WindowClassRecord() = default;
    ~WindowClassRecord() { DestroyIcon(fields.hIcon); }
    WindowClassRecord(const WindowClassRecord&) = delete;
    WindowClassRecord& operator=(const WindowClassRecord&) = delete;
};

/// Every registered class, in the order of registering.
std::vector<std::unique_ptr<WindowClassRecord>>& RegisteredWindowClasses();
/// The registered class of that name (compared without regard to ASCII case), or null.
const WindowClassRecord* FindWindowClass(const char* className);
/// True when the names are the same without regard to ASCII case, as class names compare.
bool SameClassName(const char* a, const char* b);
