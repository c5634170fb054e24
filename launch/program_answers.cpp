// SPDX-License-Identifier: GPL-3.0-or-later
#include "launch/program_answers.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/shell/shell_path.h"
#include "platform/window/window_system_answer.h"
#include "services/watching/batch_stat.h"
#include "services/watching/mount_kinds.h"

namespace {

// Tells whether the places where a program or directory may be looked up answer in time, so that a
// launch can be given up before it hangs. ProgramAnswers collects the candidate paths, leaves out
// those on local file systems and asks for the rest in one batch. True does not mean that the
// program exists, since local paths are not looked up at all.
std::string JoinPath(const std::string& directory, const std::string& name) {
    if (!directory.empty() && directory.back() == '/') {
        return directory + name;
    }
    return directory + "/" + name;
}

// The search list's folders, as absolute paths; an empty element is the current folder.
std::vector<std::string> SearchFolders() {
    std::vector<std::string> folders;
    const char* variable = std::getenv("PATH");
    if (variable == nullptr) {
        return folders;  // the system's default list, on its own disks
    }
    const std::string_view list(variable);
    std::size_t start = 0;
    // The test is <= so that an empty last element counts: "/bin:" has size 5, gives "/bin", then
    // start is 5 and the empty element is taken; start 6 ends the loop.
    while (start <= list.size()) {
        std::size_t colon = list.find(':', start);
        if (colon == std::string_view::npos) {
            colon = list.size();
        }
        const std::string folder =
            AbsoluteDirectory(std::string(list.substr(start, colon - start)));
        if (!folder.empty()) {
            folders.push_back(folder);
        }
        start = colon + 1;
    }
    return folders;
}

// Every path the launcher may look at for the word, as absolute paths.
std::vector<std::string> CandidatePaths(const std::string& program, const char* directory) {
    std::vector<std::string> paths;
    // front() needs a non-empty word, which ProgramAnswers ensures by returning early.
    if (program.front() == '/') {
        paths.push_back(program);
        return paths;
    }
    const std::string base = AbsoluteDirectory(directory != nullptr ? directory : "");
    if (!base.empty()) {
        paths.push_back(JoinPath(base, program));
    }
    // A word with a slash is not searched for: "tools/run" is tried under the directory only,
    // "run" in each search folder too.
    if (program.find('/') == std::string::npos) {
        for (const std::string& folder : SearchFolders()) {
            paths.push_back(JoinPath(folder, program));
        }
    }
    return paths;
}

}  // namespace

bool ProgramAnswers(const std::string& program, const char* directory) {
    if (program.empty()) {
        return true;
    }
    const std::vector<std::string> paths = CandidatePaths(program, directory);
    std::vector<BatchedLookUp> lookUps;
    for (const std::string& path : paths) {
        if (!OnLocalFileSystem(path.c_str())) {
            BatchedLookUp lookUp;
            // The pointer stays good through the batch because path refers to the string in paths,
            // not to a copy made for this turn of the loop.
            lookUp.path = path.c_str();
            lookUps.push_back(lookUp);
        }
    }
    if (lookUps.empty()) {
        return true;
    }
    LookUpFilesTogether(lookUps.data(), lookUps.size(), kBatchDeadlineMilliseconds,
                        AnswerWindowSystem);
    for (const BatchedLookUp& lookUp : lookUps) {
        // One silent path is enough for false, even when another candidate answered, since the
        // launcher's search might wait on it.
        if (lookUp.answer != LookUpAnswer::Answered) {
            return false;
        }
    }
    return true;
}
