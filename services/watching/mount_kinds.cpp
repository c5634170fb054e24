// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/watching/mount_kinds.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

// File systems whose look-ups are answered by this machine's own disks or memory: disks,
// memory, and the kernel's own (which every system mounts, so that a table without network
// mounts asks nothing of any path).
constexpr std::string_view kLocalKinds[] = {
    "bcachefs",   "binfmt_misc", "bpf",      "btrfs",    "cgroup",   "cgroup2", "configfs",
    "cramfs",     "debugfs",     "devpts",   "devtmpfs", "efivarfs", "erofs",   "exfat",
    "ext2",       "ext3",        "ext4",     "f2fs",     "fusectl",  "hfs",     "hfsplus",
    "hugetlbfs",  "iso9660",     "jfs",      "minix",    "mqueue",   "msdos",   "nilfs2",
    "nsfs",       "ntfs3",       "overlay",  "proc",     "pstore",   "ramfs",   "reiserfs",
    "securityfs", "selinuxfs",   "squashfs", "sysfs",    "tmpfs",    "tracefs", "udf",
    "ufs",        "vfat",        "xfs",      "zfs"};

struct Mount {
    std::string point;  // without a trailing slash; "" for the root
    bool local;
};

struct MountTable {
    std::vector<Mount> mounts;            // longest point first: the first match is the mount
    std::vector<std::string> slowPoints;  // the points of the mounts that are not local
};

MountTable& TheTable() {
    static MountTable table;
    return table;
}

bool IsLocalKind(std::string_view kind) {
    return std::find(std::begin(kLocalKinds), std::end(kLocalKinds), kind) != std::end(kLocalKinds);
}

// The table writes a blank, tab, newline and backslash in a mount point as \ and three octal
// digits.
std::string UnescapeMountPoint(std::string_view text) {
    std::string point;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool escape = text[at] == '\\' && at + 3 < text.size();
        if (escape) {
            point += static_cast<char>((text[at + 1] - '0') * 64 + (text[at + 2] - '0') * 8 +
                                       (text[at + 3] - '0'));
            at += 3;
        } else {
            point += text[at];
        }
    }
    return point;
}

// One line of /proc/self/mountinfo: "id parent major:minor root point options [tags] - kind
// source options". False when the line has not that form.
bool ParseMountLine(std::string_view line, Mount& mount) {
    std::size_t at = 0;
    for (int field = 0; field < 4; ++field) {
        at = line.find(' ', at);
        if (at == std::string_view::npos) {
            return false;
        }
        ++at;
    }
    const std::size_t pointEnd = line.find(' ', at);
    const std::size_t separator = line.find(" - ", pointEnd);
    if (pointEnd == std::string_view::npos || separator == std::string_view::npos) {
        return false;
    }
    const std::size_t kindStart = separator + 3;
    const std::string_view kind = line.substr(kindStart, line.find(' ', kindStart) - kindStart);
    mount.point = UnescapeMountPoint(line.substr(at, pointEnd - at));
    if (mount.point == "/") {
        mount.point.clear();
    }
    mount.local = IsLocalKind(kind);
    return true;
}

// Whether the text alone tells which mounts the path passes: absolute, and no component that
// is empty, "." or "..".
bool IsPlainPath(std::string_view path) {
    if (path.empty() || path.front() != '/') {
        return false;
    }
    std::size_t start = 1;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view component = path.substr(start, end - start);
        if ((component.empty() && end < path.size()) || component == "." || component == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool LiesUnder(std::string_view path, const std::string& point) {
    return path.size() > point.size() && path.compare(0, point.size(), point) == 0 &&
           path[point.size()] == '/';
}

// The table open for its change notices: the kernel marks it (POLLPRI) when a mount comes or
// goes, and a look finds the mark, clearing it. -1 until the first look, and when it cannot be
// opened: then every look reads the table.
int ChangeNotices = -1;

// Whether a mount came or went since the last look; true when that cannot be told.
bool MountsChanged() {
    if (ChangeNotices < 0) {
        ChangeNotices = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
        return true;
    }
    // Readable it always is: only the mark (POLLPRI, with POLLERR) or a failure comes back.
    pollfd notice{ChangeNotices, POLLPRI, 0};
    return poll(&notice, 1, 0) != 0;
}

void ReadMountTable() {
    MountTable table;
    std::ifstream file("/proc/self/mountinfo");
    std::string line;
    Mount mount;
    while (std::getline(file, line)) {
        if (ParseMountLine(line, mount)) {
            if (!mount.local) {
                table.slowPoints.push_back(mount.point);
            }
            table.mounts.push_back(mount);
        }
    }
    // A later mount on the same point hides the earlier one, so it must be found first.
    std::reverse(table.mounts.begin(), table.mounts.end());
    std::stable_sort(table.mounts.begin(), table.mounts.end(), [](const Mount& a, const Mount& b) {
        return a.point.size() > b.point.size();
    });
    TheTable() = std::move(table);
}

}  // namespace

void LookAtMountTable() {
    // Opened before the table is read, so that a change while it is read is not missed.
    if (MountsChanged()) {
        ReadMountTable();
    }
}

bool OnLocalFileSystem(const char* path) {
    const MountTable& table = TheTable();
    if (table.slowPoints.empty()) {
        return true;
    }
    const std::string_view text(path);
    if (!IsPlainPath(text)) {
        return false;
    }
    // Only a path under a slow mount's point can lie on a slow mount; one that is may still
    // lie on a local mount within it.
    const auto underSlowPoint = [text](const std::string& point) { return LiesUnder(text, point); };
    if (std::none_of(table.slowPoints.begin(), table.slowPoints.end(), underSlowPoint)) {
        return true;
    }
    for (const Mount& mount : table.mounts) {
        if (LiesUnder(text, mount.point)) {
            return mount.local;
        }
    }
    return false;
}
