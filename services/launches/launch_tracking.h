// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What is done around each start that ShellExecute makes so that the launch is seen: the
// record, the output file, the history lines, the child watch and, for a failure, the
// notification. The program installs it once as it starts; until then a start is only reaped.

/// Installs the launch records' shell start hook: every later ShellExecute makes a record
/// (unless the test shell hook asks for none), opens its output file, writes the history and
/// watches its child until it ends. A child that exits non-zero or is killed is told once in a
/// desktop notification: the watched file's name (the program's when none was named) as
/// summary; as body the outcome (LaunchOutcomeText), then ": " and the last line of its output
/// that holds more than blanks, when there is one.
void TrackShellStarts();

/// Cuts the output of every running launch that has grown past the limit.
void KeepRunningOutputsUnderLimit();
