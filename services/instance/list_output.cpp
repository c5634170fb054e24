// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/instance/list_output.h"

#include <unistd.h>

#include <cstdio>

// Writes a listing to standard output, without its first line unless that is a terminal.
bool WriteListing(const std::string& listing) {
    const std::size_t headerEnd = listing.find('\n');
    const std::size_t start =
        isatty(STDOUT_FILENO) != 0 || headerEnd == std::string::npos ? 0 : headerEnd + 1;
    const std::size_t size = listing.size() - start;
    // Buffered bytes can still fail at the flush, so both count.
    return std::fwrite(listing.data() + start, 1, size, stdout) == size && std::fflush(stdout) == 0;
}
