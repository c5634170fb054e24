// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which files can be read in place: a look-up on a local disk or in memory comes back at once,
// while one on a network or user-space file system waits on a server that may never answer.
// Told from the kind of the mount a path lies on, by the path's text, so that telling it never
// touches the file system itself.

/// Reads the mount table again when a mount came or went since the last call, as the kernel's
/// notice on the table tells (at once, and without reading it, when none did); until the first
/// call, every path counts as local.
void LookAtMountTable();

/// Whether the path lies on a local file system of a kind known to answer at once (ext4, xfs,
/// btrfs, tmpfs, vfat, ...). False on network and user-space file systems (NFS, SMB, FUSE, ...),
/// on kinds not known, and, while any such mount is there, for a path whose mount its text
/// cannot tell (not absolute, or with "." or ".." components or doubled slashes). A symbolic
/// link is not followed: a link on a local disk to a file on a network mount counts as local.
bool OnLocalFileSystem(const char* path);
