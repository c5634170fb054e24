#pragma once
// Registered window classes, for the window layer.

#include <string>

#include "platform/user.h"

struct WindowClassRecord {
    WNDCLASS fields;  // the text fields point into the strings below
    std::string menuName;
    std::string className;
};

/// The registered class of that name (compared without regard to ASCII case), or null.
const WindowClassRecord* FindWindowClass(const char* className);
/// True when the names are the same without regard to ASCII case, as class names compare.
bool SameClassName(const char* a, const char* b);
