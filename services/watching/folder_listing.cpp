// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/watching/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {

// Large enough that the kernel asks a FUSE file system for as many entries as one request may
// carry.
constexpr std::size_t kListingBuffer = 128 * 1024;

bool IsDotName(std::string_view name) {
    return name == "." || name == "..";
}

// Closes the folder at the end of the reading.
struct OpenFolder {
    int descriptor;
    ~OpenFolder() {
        if (descriptor >= 0) {
            close(descriptor);
        }
    }
};

}  // namespace

bool AnswerFromListing(const std::string& folder, const std::vector<std::string>& names,
                       const ListedAnswers& answer) {
    const OpenFolder open{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (open.descriptor < 0) {
        return false;
    }
    std::unordered_map<std::string_view, std::size_t> wanted;
    for (std::size_t index = 0; index < names.size(); ++index) {
        wanted.emplace(names[index], index);
    }
    std::vector<char> buffer(kListingBuffer);
    std::vector<ListedAnswer> answers;
    for (;;) {
        const ssize_t length = getdents64(open.descriptor, buffer.data(), buffer.size());
        if (length <= 0) {
            return true;
        }
        answers.clear();
        const char* anyName = nullptr;
        for (ssize_t at = 0; at < length;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + at);
            at += entry->d_reclen;
            if (IsDotName(entry->d_name)) {
                continue;
            }
            anyName = entry->d_name;
            const auto found = wanted.find(entry->d_name);
            if (found == wanted.end()) {
                continue;
            }
            ListedAnswer listed{found->second, 0, FoundFile{}};
            const std::string path = folder + "/" + names[listed.name];
            listed.code =
                LookUpNameInFolder(open.descriptor, entry->d_name, path.c_str(), &listed.found);
            answers.push_back(listed);
        }
        // Looking at a name the listing gave tells the kernel that the attributes are wanted
        // with the names, so that it goes on asking for them with the next part.
        if (answers.empty() && anyName != nullptr) {
            FoundFile ignored{};
            LookUpNameInFolder(open.descriptor, anyName, folder.c_str(), &ignored);
        }
        if (!answers.empty()) {
            answer(answers);
        }
    }
}
