// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Private-profile files: INI files reached only through these calls. Each call names the file, a
// section and a key; there is no handle. A file named without a directory lives in the
// configuration directory ($XDG_CONFIG_HOME, else ~/.config), created (mode 0700) at the first
// write-out, and its name is one file whatever its letter case. An empty file name names no file:
// writes give FALSE, GetPrivateProfileString the default. Section names match exactly, key names
// without regard to ASCII case; blanks (spaces and tabs) at either end of a name or a value are not
// part of it. Of duplicate sections or keys the first is read and written; removing one removes its
// duplicates. Reads are served from memory and see changes that another program made to the file;
// writes go to memory at once and reach the disk at the next write-out (FlushPendingProfileWrites,
// the all-null write, or exit). A file that cannot be read (no permission, over 256 MiB, not a
// regular file) is said once on standard error ("cannot read PATH, going on with what was read
// before: REASON") and is never written over until it can be read.

#include "platform/types.h"

/// Copies the key's value as it stands, quotes included (or the default when the file, section
/// or key is missing) into the buffer, cut to size - 1 bytes (never inside a UTF-8 character)
/// and terminated. Gives the number of bytes copied. A default comes back without its trailing
/// spaces (0x20 only): "one two  " gives 7, "one two". With a null key, copies every key name of
/// the section (with a null section, every section name), each terminated and duplicates named
/// once, the list ending in an extra zero; a list that does not fit ends in two zeros and gives
/// size - 2.
int GetPrivateProfileString(const char* section, const char* key, const char* defaultText,
                            char* buffer, int size, const char* file);

/// One key for GetPrivateProfileStrings: read as GetPrivateProfileString reads it, with its
/// default, into buffer of size bytes; length takes the count it gives.
struct ProfileKeyRead {
    const char* key;  // never null
    const char* defaultText;
    char* buffer;
    int size;
    int length = 0;
};

/// GetPrivateProfileString for each of count keys of one section (never null), with the file
/// looked at and the section found once for them all: for a caller that reads many keys of one
/// section in a row.
void GetPrivateProfileStrings(const char* section, ProfileKeyRead* reads, int count,
                              const char* file);

/// The value's leading decimal digits (after an optional sign) modulo 65536: "-1" gives 65535,
/// "70000" 4464, "0x10" 0; no digits give 0; a missing key gives the default, a null or empty
/// file name 0.
UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file);

/// Sets key = text in the section, creating file, section and key as needed. A null key removes
/// the section with all its keys; a null text removes the key. FALSE, changing nothing, when a
/// name or the text holds a line break, or the key holds `=` or starts with `;` or `[` (the file
/// could not give it back). All three names null writes out what is pending (of that file, or
/// of every file when file is null too) and gives FALSE when that failed. A value that is
/// already there writes nothing; removing a missing section or key does nothing, so a removal
/// aimed at a missing file creates no file.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* text,
                               const char* file);

/// Sets key = the length bytes at value, as WritePrivateProfileString sets a text (same checks,
/// same result), so that a value holding a zero byte, which only a hand edit leaves in a file,
/// is written back whole.
BOOL WritePrivateProfileValue(const char* section, const char* key, const char* value, int length,
                              const char* file);

/// How many times the file was read from disk: the first read, and each read again after
/// someone else changed it (another copy of the program, a hand edit). The memory copy is
/// brought up to date first, so the same count as before means that nobody else wrote the
/// file in between. 0 for no file name.
unsigned long ProfileReadCount(const char* file);

/// Writes out every profile change still held in memory. The message loop calls it before it
/// waits for input, so every change is on disk before the user can act again. A write-out that
/// fails keeps the old file and the changes, says so once on standard error ("ondrel: cannot
/// save PATH, the changes are kept and saved at the next chance: OPERATION(PATH): REASON"; at
/// exit, that the last changes are lost) and is tried again.
/// Known debt: a hand edit written while a write-out runs can be lost.
void FlushPendingProfileWrites();
