#pragma once
// The commands that add, remove and test entries, and the one way a new group enters the list.

#include <string>

#include "platform/types.h"

struct WatchEntry;
struct WatchGroup;

/// Links the group (a chain of new entries) in at the head of the list and shows its entries at
/// the top of the list box. saveEntries on: writes their sections and "FILES" and may warn of a
/// missing association; off (start-up load): reads their sections and writes nothing. A new
/// entry whose path the list already holds reads that path's section, as the load does. Gives
/// the number of the group's entries left in the list: an entry whose warning the user
/// cancelled is removed again, and a group left without entries is released.
int InsertGroup(HWND mainWindow, WatchGroup* group, BOOL saveEntries);
/// A one-entry group for the path, inserted with InsertGroup. FALSE, and nothing added, when
/// the path cannot be an entry (PathFitsEntry) or the user removed the new entry again at its
/// no-association warning.
BOOL AddWatchFile(HWND mainWindow, const char* path, BOOL saveEntries);
/// As AddWatchFile, for a new entry that is made already (allocated with new; its stamp read):
/// released when it does not stay.
BOOL AddWatchEntry(HWND mainWindow, WatchEntry* entry, BOOL saveEntries);
/// Command 110: adds each file chosen in the Browse dialog as a group of its own.
void AddFilesFromBrowse(HWND mainWindow);
/// The number of names of a multiple selection text: its separating blanks, blanks inside a
/// quoted word not counted; 0 for an empty text and for a single full path.
int CountSelectedNames(const char* selection);
/// The path of the k-th (from 1) chosen file of a multiple selection text: its directory word,
/// '/' and its k-th name word (words by the command-line word rule).
std::string BuildSelectedPath(const char* selection, int k);
/// The bytes of a Browse selection text, its terminator included.
inline constexpr int kSelectionSize = 1024;
/// Runs the Open dialog ("Browse"). 0, or -1 when the chosen files did not fit; result receives
/// the selection text (empty when nothing was chosen) and must hold kSelectionSize bytes.
int BrowseForFile(HWND owner, char* result);
/// TRUE when the first word of path (a command line; words by the word rule, so hand a bare
/// path in as QuoteCommandWord(path)) names a file as the launcher finds it from directory
/// (ShellFileExists; empty: the current one), or the user chose OK in the warning that names
/// the whole path; FALSE when the user chose Cancel.
BOOL CheckPath(HWND owner, const char* path, const char* directory = "");
/// Command 104 (ask on); with ask off removes the selected entry without a question.
void RemoveSelectedEntry(HWND mainWindow, BOOL ask);
/// Command 105.
void RemoveAllEntries(HWND mainWindow);
/// Command 112: launches the selected entry's command line now.
void TestSelectedEntry(HWND mainWindow);
/// Releases the group, every group after it and all their entries; with deleteSections each
/// entry's profile section is deleted just before the entry is released.
void FreeGroupChain(WatchGroup* group, BOOL deleteSections);
