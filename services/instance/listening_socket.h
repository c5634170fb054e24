// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The running copy's listening socket: made where later starts find it, and its connections
// taken also when the process is out of file descriptors.

#include <string>

struct ListeningSocket {
    int socket = -1;      // non-blocking; -1 when it could not be made
    std::string problem;  // for -1: one line
};

/// A local stream socket that listens at the path, with mode 0600. It is made and set up in a
/// private folder beside the path and then moved to it in one step, replacing a socket file a
/// killed copy left there: a later start finds either the old file or the new socket, listening.
ListeningSocket ListenAt(const std::string& path);

enum class AcceptOutcome {
    Accepted,     // socket is a new connection (non-blocking, closed on exec)
    NoneWaiting,  // no connection waits
    Refused,      // out of file descriptors: the connection was taken and closed unanswered
    CannotTake,   // none could be taken now (errno in error), nor freed to refuse it; it waits
};

struct AcceptedConnection {
    AcceptOutcome outcome = AcceptOutcome::NoneWaiting;
    int socket = -1;
    int error = 0;  // for Refused and CannotTake: the errno of the accept
};

/// Takes the next connection that waits on the listening socket. A connection that would take
/// one of the last 64 descriptors the process may open (RLIMIT_NOFILE) is refused, so that the
/// rest of the program keeps descriptors to work with. A spare descriptor, a copy of
/// the listening one that is kept from the first call on, is given up to take and close a
/// connection that finds no descriptor free, so that it leaves the queue instead of waking the
/// loop again and again, and is kept again at once. Connections aborted while they waited are
/// passed over.
AcceptedConnection AcceptConnection(int listening);

/// Gives up the spare descriptor of AcceptConnection.
void ForgetSpareDescriptor();
