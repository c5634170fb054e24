// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The basic types of the window system that the program is written against. Our own
// declarations: integers are 16 bits wide where the program relies on that width.

#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint16_t;  // unsigned 16-bit, as the program's integers are
using LONG = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Handles are pointers to records that the platform layer owns.
struct WindowRecord;
struct InstanceRecord;
struct IconRecord;
struct CursorRecord;
struct MenuRecord;
struct AcceleratorRecord;
struct BrushRecord;
struct DeviceContextRecord;
using HWND = WindowRecord*;
using HINSTANCE = InstanceRecord*;
using HICON = IconRecord*;
using HCURSOR = CursorRecord*;
using HMENU = MenuRecord*;
using HACCEL = AcceleratorRecord*;
using HBRUSH = BrushRecord*;
using HDC = DeviceContextRecord*;
using HDROP = std::uintptr_t;

constexpr WORD LOWORD(std::uintptr_t value) {
    return static_cast<WORD>(value & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t value) {
    return static_cast<WORD>((value >> 16) & 0xFFFF);
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
