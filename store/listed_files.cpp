// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/listed_files.h"

#include "store/profile_names.h"
#include "store/whole_profile_value.h"

// Asks the profile for one key at a time, counting up from 0, so n listed paths take n + 1 reads.
std::vector<std::string> ReadListedFiles() {
    std::vector<std::string> paths;
    for (int key = 0;; ++key) {
        std::string path =
            ReadWholeProfileValue(kFilesSection, std::to_string(key).c_str(), "", kProfileFile);
        // With keys 0, 1 and 3 stored, key 2 ends the list at two paths.
        if (path.empty()) {
            return paths;
        }
        paths.push_back(std::move(path));
    }
}
