#pragma once
// A platform as no test has left it, for the start of every test.

/// Installs every hook of the test seam and forgets what earlier tests scripted and recorded:
/// message box answers, boxes and beeps, dialog actions and paints, Open dialog answers and
/// requests, help requests, the last launch and unreleased drop handles.
void ResetTestPlatform();
