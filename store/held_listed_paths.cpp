#include "store/held_listed_paths.h"

#include "store/listed_files.h"

std::unordered_set<std::string> HeldListedPaths;

void NoteHeldListedPath(std::string_view path) {
    HeldListedPaths.emplace(path);
}

std::vector<std::string> PathsListedByOthers() {
    std::vector<std::string> others;
    for (std::string& path : ReadListedFiles()) {
        if (!HeldListedPaths.contains(path)) {
            others.push_back(std::move(path));
        }
    }
    return others;
}
