// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in application for tests: appends one line telling how it was started (working
// directory, open file descriptors, arguments) to the file named by ONDREL_RECORDER_LOG, then
// exits. Tests start it as a program and as the application of a document type.

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/recorder/record_format.h"

namespace {

// The descriptors open at start, as /proc lists them (leaving out the listing's own).
std::string OpenDescriptors() {
    DIR* listing = opendir("/proc/self/fd");
    if (listing == nullptr) {
        return "?";
    }
    std::string descriptors;
    while (const dirent* entry = readdir(listing)) {
        if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == dirfd(listing)) {
            continue;
        }
        // Appended piece by piece: GCC 12 at -O2 takes `"," + std::string(...)` for an
        // overlapping copy and warns (-Wrestrict) where there is none.
        if (!descriptors.empty()) {
            descriptors += ',';
        }
        descriptors += entry->d_name;
    }
    closedir(listing);
    return descriptors;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string descriptors = OpenDescriptors();
    const char* log = std::getenv(kRecorderLogVariable);
    if (log == nullptr || log[0] == '\0') {
        std::fprintf(stderr, "recorder: %s is not set\n", kRecorderLogVariable);
        return 2;
    }
    std::error_code error;
    std::string line = EscapeRecordField(std::filesystem::current_path(error).string());
    line += '\t';
    line += descriptors;
    for (int i = 0; i < argc; ++i) {
        line += '\t';
        line += EscapeRecordField(argv[i]);
    }
    line += '\n';
    const int file = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) {
        std::fprintf(stderr, "recorder: open(%s): %s\n", log, std::strerror(errno));
        return 2;
    }
    // One write with O_APPEND: lines of launches that run at the same time never mix.
    const bool written = write(file, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    close(file);
    return written ? 0 : 2;
}
