// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The watch list in the profile file: section "FILES" lists the watched paths in walk order,
// and each entry has a section of its own, named by its watched path, with its launch settings
// and its last stamp text. Every access is one profile call per key; results are not tested.

struct WatchEntry;

/// Rewrites "FILES" from the whole watch list: the section is deleted, then key "0", "1", ...
/// = each entry's path in walk order, followed by the KeptListedPaths, then by the paths that
/// the file listed and this copy never held (another running copy's). An empty list (and no
/// kept or other path) leaves no "FILES" section.
void SaveFileList();

/// Writes the entry's six keys "Date/Time", "ToLaunch", "WorkDir", "RunMode", "Background",
/// "Track" into the section named by its path, in that order; then "Busy" and "Grace" when
/// the entry's values are not their defaults (0 and 5), and "ContentOnly" = "1" when its
/// switch is on, with "Content" when it holds a fingerprint (core/content_prints.h). A default
/// leaves its key as it is.
void SaveEntrySection(const WatchEntry& entry);

/// Writes the entry's "Busy", "Grace" and "ContentOnly" into its section, removing the key of
/// a value that is at its default, so that a section set back to the defaults is six keys
/// again; with the switch off, "Content" goes too.
void SaveLaunchOptions(const WatchEntry& entry);

/// Writes the fingerprint the entry holds as its section's "Content", or removes the key when
/// it holds none.
void SaveContentPrint(const WatchEntry& entry);

/// Fills the command line, working directory, run mode, Background switch and Track text of an
/// entry whose path is set, from its section; each missing key gives its default ("", "", 0,
/// off, "1"). The run mode is taken as read, without a range check. "Busy" and "Grace" are read
/// as BusyPolicyFromText and GraceSecondsFromText take them (core/launch_options.h), and
/// "ContentOnly" as ContentOnlyFromText; with the switch on, the entry holds the fingerprint
/// of "Content" (ContentPrintFromText), and none for a value that is no fingerprint.
void LoadEntrySection(WatchEntry& entry);

/// True when the profile holds a section of that name with at least one key: one another copy
/// of the program or the user wrote, or one of a listed path.
bool HasEntrySection(const char* path);

/// Removes the section named by the path with all its keys; nothing happens when there is none.
void DeleteEntrySection(const char* path);
