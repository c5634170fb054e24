// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Who is at the other end of a local socket.

/// True when the process at the other end of the connected local socket runs as this
/// process's user (its effective user id, as the kernel recorded it at connect or listen).
bool PeerIsThisUser(int socket);
