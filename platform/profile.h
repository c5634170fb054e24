#pragma once
// Private-profile files: INI files reached only through these calls.

/// Writes out every profile change still held in memory. The message loop calls it before it
/// waits for input, so every change is on disk before the user can act again.
void FlushPendingProfileWrites();
