// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The systemd user unit that runs Ondrel without a window, asked about and started through
// `systemctl --user`.

#include <string>

/// The unit's name as the installation gives it.
inline constexpr const char* kUserUnitName = "ondrel.service";

/// True when `systemctl --user is-active --quiet` says the unit runs; false too when systemctl
/// cannot be run (no user manager, no systemd).
bool UserUnitIsActive(const std::string& unit);

/// Runs `systemctl --user start` for the unit and waits for it; empty when it succeeded,
/// otherwise one line saying why not.
std::string StartUserUnit(const std::string& unit);
