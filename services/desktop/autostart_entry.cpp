// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/desktop/autostart_entry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files/home_directory.h"
#include "platform/files/make_directories.h"

namespace {

// Keeps one desktop file in the user's autostart folder, whose path is worked out afresh at each
// call. A new entry is written and synced under a temporary name and then renamed into place, so a
// reader finds either the old entry or the whole new one. The steps in between keep the first
// errno as a plain number; only the end turns it into a line of text, and an empty string stands
// for success.
std::string AutostartFolder() {
    return XdgBaseDirectory("XDG_CONFIG_HOME", "/.config") + "/autostart";
}

std::string Failure(const char* operation, const std::string& path, int error) {
    return std::string(operation) + " " + path + ": " + std::strerror(error);
}

std::string EntryText(const std::string& commandLine) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Ondrel\n"
           "Comment=Run a command whenever a watched file is saved\n"
           "Exec=" +
           commandLine +
           "\n"
           "Icon=ondrel\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

// The whole text or an errno; a short write of a regular file means the disk is full.
int WriteAll(int file, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t step = write(file, text.data() + written, text.size() - written);
        if (step < 0) {
            // A signal came before a byte was written: the same range is tried again.
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (step == 0) {
            return ENOSPC;
        }
        written += static_cast<std::size_t>(step);
    }
    return 0;
}

}  // namespace

std::string AutostartEntryPath() {
    return AutostartFolder() + "/ondrel.desktop";
}

bool AutostartEntryExists() {
    return access(AutostartEntryPath().c_str(), F_OK) == 0;
}

std::string WriteAutostartEntry(const std::string& commandLine) {
    std::string failedAt;
    if (!MakeDirectories(AutostartFolder(), &failedAt)) {
        return Failure("cannot make", failedAt, errno);
    }
    const std::string path = AutostartEntryPath();
    // In the same folder, since rename cannot cross file systems; O_TRUNC empties one left by an
    // earlier run.
    const std::string temporary = path + ".new";
    const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        return Failure("cannot write", temporary, errno);
    }
    int error = WriteAll(file, EntryText(commandLine));
    // Synced before the rename, so that a crash cannot leave the final name on a file whose text
    // never reached the disk.
    if (error == 0 && fsync(file) != 0) {
        error = errno;
    }
    // The file is closed even after a failure, but an error of close counts only when none came
    // before it.
    if (close(file) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        // The reason is already in error, so an errno set by unlink does not hide it.
        unlink(temporary.c_str());
        return Failure("cannot write", path, error);
    }
    return "";
}

std::string RemoveAutostartEntry() {
    const std::string path = AutostartEntryPath();
    // ENOENT means that there was no entry, which is what the caller wanted.
    if (unlink(path.c_str()) != 0 && errno != ENOENT) {
        return Failure("cannot remove", path, errno);
    }
    return "";
}
