#include "store/kept_listed_paths.h"

#include "store/entry_sections.h"

std::vector<std::string> KeptListedPaths;

void ForgetKeptListedPaths() {
    for (const std::string& path : KeptListedPaths) {
        DeleteEntrySection(path.c_str());
    }
    KeptListedPaths.clear();
}
