// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's launch records as gtest prints them in a failure message, so that a wait for a
// launch's end or an outcome that differs says where the launch stood. Include it in every test
// file that prints a record or an outcome: where it is missing, gtest falls back to a dump of
// bytes, and the linker may keep that one printer for every file.

#include <iosfwd>

#include "services/launches/launch_records.h"

/// For failure messages: the outcome by its name.
void PrintTo(LaunchOutcome outcome, std::ostream* out);
/// For failure messages: every field by name, the texts quoted, the outcome by its name.
void PrintTo(const ProgramLaunch& launch, std::ostream* out);
