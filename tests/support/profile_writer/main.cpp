// SPDX-License-Identifier: GPL-3.0-or-later
// A small program that makes one change to a profile file and writes it out, so that a test
// can watch the system calls of a write-out from outside (tests/system/write_out_order.sh).
//   ondrel_profile_writer <profile file>

#include <cstdio>

#include "platform/profile/profile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ondrel_profile_writer <profile file>\n");
        return 2;
    }
    WritePrivateProfileString("ONDREL", "Time", "60", argv[1]);
    return WritePrivateProfileString(nullptr, nullptr, nullptr, argv[1]) ? 0 : 1;
}
