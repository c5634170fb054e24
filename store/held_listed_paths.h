#pragma once
// The paths that this copy of the program has listed in "FILES": loaded at start, watched, or
// kept. Two copies may run at once, and each rewrites "FILES" from its own list; a path that
// the file lists but that this copy never held was added by the other copy, and a rewrite
// keeps it (after this copy's own paths) instead of dropping it.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

/// Every path this copy has held since it started.
extern std::unordered_set<std::string> HeldListedPaths;

/// Notes that this copy holds path (it leaves "FILES" only by this copy's own removal).
void NoteHeldListedPath(std::string_view path);

/// The paths that "FILES" lists now and that this copy never held, in the file's order.
std::vector<std::string> PathsListedByOthers();
