// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Resuming watching after a pause: what changed meanwhile is taken as the start-up load takes a
// change made while the program was not running, without a launch.

/// Reads every entry's stamp afresh the way the start-up load reads the first stamps
/// (ReadFirstStamps): files on local disks in place, the others together. An entry whose stamp
/// text now differs from the one it held has its section saved; an entry whose file did not
/// answer awaits its first answer, as after the load, and saves nothing. Every row is
/// rewritten through the scan's outlet. Nothing is launched.
void TakeStampsOnResume();
