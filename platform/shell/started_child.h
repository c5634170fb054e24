// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a start of a program or of a document's application gave.

#include <cstdint>
#include <string>

/// Its result code and the child it made (0 when none was made). A child is made, and must
/// be watched, also when it failed before its program ran.
struct StartedChild {
    std::uintptr_t code = 0;
    int processId = 0;
    std::string program;  // the absolute path of what was started
    std::string refusal;  // why it was refused as unsafe (code 4), naming file and owner
};
