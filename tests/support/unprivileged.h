// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Permissions do not hold for the superuser, and CI runs as root. A test of what an ordinary
// user may not do runs itself again, there, as the unprivileged user "nobody".

/// True when the process runs as root, so that a permission test must be run elsewhere.
bool RunningAsRoot();

/// Runs the current test again in a copy of this test program, as the user and group
/// "nobody" (setpriv), with its output on ours; true when it passed there.
bool PassesAsUnprivilegedUser();
