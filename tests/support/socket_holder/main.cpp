// SPDX-License-Identifier: GPL-3.0-or-later
// Holds connections to a local socket, for the tests of a running copy that runs out of file
// descriptors: `ondrel_socket_holder SOCKET COUNT READY` connects COUNT times, each connection
// left open and silent, writes the file READY once all are made, and holds them until it is
// ended by a signal. Exits 1 with a line when a connection cannot be made.

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: ondrel_socket_holder SOCKET COUNT READY\n");
        return 2;
    }
    const std::string path = argv[1];
    const int count = std::atoi(argv[2]);
    // The holder needs a descriptor for each connection, whatever the test's own limit.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        std::fprintf(stderr, "ondrel_socket_holder: %s: too long\n", path.c_str());
        return 1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    for (int made = 0; made < count; ++made) {
        const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (connection < 0 ||
            connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            std::fprintf(stderr, "ondrel_socket_holder: connection %d: %s\n", made + 1,
                         std::strerror(errno));
            return 1;
        }
    }
    if (std::FILE* ready = std::fopen(argv[3], "w")) {
        std::fclose(ready);
    }
    for (;;) {
        pause();
    }
}
