#pragma once
// A platform as no test has left it, for the start of every test.

/// Installs every hook of the test seam and forgets what earlier tests scripted, recorded and
/// left: message box answers, boxes and beeps, dialog actions and paints, Open dialog answers
/// and requests, help requests and the help viewer, the last launch, unreleased drop handles,
/// registered window classes, the wait cursor and the capture, the directory monitors and
/// their notices.
void ResetTestPlatform();
