// SPDX-License-Identifier: GPL-3.0-or-later
#include "launch/show_state.h"

#include "platform/window/user.h"

namespace {

constexpr std::int16_t kRunMinimized = 1;
constexpr std::int16_t kRunMaximized = 2;

}  // namespace

int ChooseShowState(std::int16_t runMode, std::int16_t background) {
    const bool inBackground = background == 1;
    switch (runMode) {
        case kRunMinimized:
            return inBackground ? SW_SHOWMINNOACTIVE : SW_SHOWMINIMIZED;
        case kRunMaximized:
            // A maximized program takes the focus whatever the switch says.
            return SW_SHOWMAXIMIZED;
        default:
            // Normal, and every run mode that names no choice: the profile keeps "RunMode"
            // without a range check, and a list with nothing chosen gives -1.
            return inBackground ? SW_SHOWNOACTIVATE : SW_SHOWNORMAL;
    }
}
