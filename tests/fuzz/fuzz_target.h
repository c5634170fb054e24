// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entry point every fuzz target defines: libFuzzer calls it with each input it makes, and
// corpus_driver.cpp with each file of the target's corpus. A broken property traps.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

/// Ends the run at once when a property of the code under test does not hold.
inline void Require(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}
