// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/content_prints.h"

#include <unordered_map>

namespace {

// By the entry's address: an entry stays where it was allocated until it is freed.
std::unordered_map<const WatchEntry*, ContentDigest>& HeldPrints() {
    static std::unordered_map<const WatchEntry*, ContentDigest> prints;
    return prints;
}

}  // namespace

const ContentDigest* HeldContentPrint(const WatchEntry& entry) {
    const auto found = HeldPrints().find(&entry);
    return found != HeldPrints().end() ? &found->second : nullptr;
}

void HoldContentPrint(const WatchEntry& entry, const ContentDigest& print) {
    HeldPrints()[&entry] = print;
}

void DropContentPrint(const WatchEntry& entry) {
    HeldPrints().erase(&entry);
}
