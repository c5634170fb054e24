// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Monitors of directories: the kernel's notices of changes to the files in a directory
// (inotify, one instance read from GLib's main context), one monitor per directory, each
// notice recorded as the path of the file it names (services/watching/file_notices.h). Every
// event that names a file of the directory is a notice: written, closed after writing, made,
// deleted, attributes, moved in or out, and both names of a rename within the directory; a
// close after writing and a move in say that the writer is done with the file. A queue of
// notices that overflowed in the kernel, and a monitor that ends while its directory is still
// monitored, are recorded as notices lost. A monitor never calls the program; it is a hint
// that a file may have changed, and the program still looks for itself.

#include <cstddef>
#include <string>
#include <vector>

/// What became of a request to monitor a directory. Every state but kWatching leaves no
/// monitor; asking again later tries afresh.
enum class MonitorState {
    kWatching,           // monitored (now or already)
    kNotLocal,           // on a network or user-space file system: the kernel sends no
                         // notices for changes made elsewhere, so it is not monitored
    kMissing,            // no such directory (yet)
    kWatchLimitReached,  // the user's inotify watches are used up (fs.inotify.max_user_watches)
    kRefused,            // anything else (no permission, no inotify)
    kLost,               // was monitored until the directory was deleted, moved or unmounted
};

/// Monitors the directory, named as the watched paths name it (with or without a trailing '/'),
/// unless it is monitored already. A monitor whose directory is deleted, moved or unmounted is
/// gone (notices lost), and the next call tries afresh. Whether it is local is told by the
/// mount table as LookAtMountTable last read it, so that a directory on a mount that does not
/// answer is never touched. Notices name files as that text, a '/' unless it ends in one, and
/// the file's name.
MonitorState MonitorDirectory(const std::string& directory);

/// Whether the directory is monitored; false too once its monitor saw the directory go.
bool DirectoryMonitored(const std::string& directory);

/// What became of the last request to monitor the directory: kWatching while monitored, kLost
/// once its monitor ended under it; kMissing for a directory never asked for, or no longer.
MonitorState LastMonitorState(const std::string& directory);

/// Ends the monitor of the directory, if any.
void StopMonitoringDirectory(const std::string& directory);

/// Ends every monitor and forgets every notice.
void StopMonitoringAllDirectories();

/// How many directories are monitored.
std::size_t MonitoredDirectoryCount();

/// The monitored directories, in byte order.
std::vector<std::string> MonitoredDirectories();

/// The user's inotify watch limit that applies: the machine's (fs.inotify.max_user_watches) or,
/// when lower, the one of the user namespace the program runs in (user.max_inotify_watches); 0
/// when neither can be read.
long InotifyWatchLimit();

/// The sysctl that sets the limit InotifyWatchLimit gives: "fs.inotify.max_user_watches" or
/// "user.max_inotify_watches".
const char* InotifyWatchLimitName();
