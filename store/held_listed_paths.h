// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The paths that this copy of the program has listed in "FILES": loaded at start, watched, or
// kept. Two copies may run at once, and each rewrites "FILES" from its own list; a path that
// the file lists but that this copy never held was added by the other copy, and a rewrite
// keeps it (after this copy's own paths) instead of dropping it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/profile/profile_index.h"

/// A set of paths whose bytes lie one after the other in one buffer, found by their hash: a
/// path costs its bytes and some twenty more, where a hash set of strings costs two allocations
/// and some ninety. Paths noted before the first look are indexed by that look, in one go: the
/// start-up load notes every listed path, and nothing looks until the list is first written.
struct PathSet {
    std::vector<char> text;           // the paths one after the other
    std::vector<std::size_t> starts;  // where each path starts; it ends where the next starts
    std::size_t indexed = 0;          // the first paths, which the index holds
    bool looked = false;              // since the first look, a note looks first
    IdIndex index;
};

/// Whether the set holds that path.
bool SetHoldsPath(PathSet& set, std::string_view path);

/// Every path this copy has held since it started.
extern PathSet HeldListedPaths;

/// Notes that this copy holds path (it leaves "FILES" only by this copy's own removal).
void NoteHeldListedPath(std::string_view path);

/// Notes each of the paths, as NoteHeldListedPath.
void NoteHeldListedPaths(const std::vector<std::string_view>& paths);

/// The paths that "FILES" lists now and that this copy never held, in the file's order. When
/// nobody else wrote the profile since the list was last written (NoteListWritten), they are
/// the other copy's paths written then (less any held since), and "FILES" is not read. A path
/// the other copy adds is seen only once its change has reached the disk.
/// Known debt: two rewrites within one write-out of each other can drop one copy's newest path.
std::vector<std::string> PathsListedByOthers();

/// Notes that this copy has just written "FILES" whole, the other copy's paths among them.
void NoteListWritten(std::vector<std::string> others);

/// Forgets every held path and the last write of the list (a new start).
void ForgetHeldListedPaths();
