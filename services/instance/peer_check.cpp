// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/instance/peer_check.h"

#include <sys/socket.h>
#include <unistd.h>

bool PeerIsThisUser(int socket) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    // The kernel writes back the length it filled in, and a reply short of the whole struct counts
    // as a failure.
    if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
        size != sizeof credentials) {
        return false;
    }
    return credentials.uid == geteuid();
}
