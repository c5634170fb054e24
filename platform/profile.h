#pragma once
// Private-profile files: INI files reached only through these calls. Each call names the file,
// a section and a key; there is no handle. A file named without a directory lives in the
// configuration directory ($XDG_CONFIG_HOME, else ~/.config), and its name is one file whatever
// its letter case. Section names match exactly, key names without regard to ASCII case.

#include "platform/types.h"

/// Copies the key's value (or the default when the file, section or key is missing) into the
/// buffer, cut to size - 1 bytes and terminated. Gives the number of bytes copied.
/// With a null key, copies every key name of the section, each terminated, the list ending in an
/// extra zero.
int GetPrivateProfileString(const char* section, const char* key, const char* defaultText,
                            char* buffer, int size, const char* file);

/// The value's leading decimal digits (after an optional sign) as an unsigned 16-bit number;
/// no digits give 0; a missing key gives the default.
UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                          const char* file);

/// Sets key = text in the section, creating file, section and key as needed. A null key removes
/// the section with all its keys; a null text removes the key. All three names null writes out
/// what is pending. FALSE when a name or text holds a line break or the write-out failed.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* text,
                               const char* file);

/// Writes out every profile change still held in memory. The message loop calls it before it
/// waits for input, so every change is on disk before the user can act again.
void FlushPendingProfileWrites();
