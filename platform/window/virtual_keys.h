// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The virtual keys the program names, as WM_KEYDOWN and the accelerator tables give them.
// Values are the well-known ones.

#include "platform/types.h"

constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_INSERT = 0x2D;
constexpr WPARAM VK_DELETE = 0x2E;
constexpr WPARAM VK_F1 = 0x70;
constexpr WPARAM VK_F10 = 0x79;
