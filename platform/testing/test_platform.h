// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A platform as no test has left it, for the start of every test.

/// Installs every hook of the test seam and forgets what earlier tests scripted, recorded and
/// left: message box answers, boxes and beeps, dialog actions and paints, Open dialog answers
/// and requests, help requests and the help viewer, the last launch and the launch records
/// (records are made again), unreleased drop handles, registered window classes, the wait
/// cursor and the capture, actions waiting for file look-ups, held profile save failures, the
/// directory monitors and their notices. The launch ids go on counting, so that a late exit of
/// an earlier test's child finds no record of this one.
void ResetTestPlatform();
