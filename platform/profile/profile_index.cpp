// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/profile/profile_index.h"

#include <cstring>

namespace {

constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t EveryByte = 0x0101010101010101ull;
constexpr std::uint64_t HighBits = 0x8080808080808080ull;

// Lower-cases the ASCII letters among eight bytes at once: a byte gets 0x20 added when it lies
// in 'A'..'Z' (bytes from 0x80 up are left alone).
std::uint64_t FoldCaseOfWord(std::uint64_t word) {
    const std::uint64_t low = word & ~HighBits;
    const std::uint64_t atLeastA = low + (0x80 - 'A') * EveryByte;
    const std::uint64_t aboveZ = low + (0x80 - 'Z' - 1) * EveryByte;
    const std::uint64_t upper = atLeastA & ~aboveZ & ~word & HighBits;
    return word | (upper >> 2);
}

// Mixes the name eight bytes at a time; names are paths of some tens of bytes.
template <class Fold>
std::uint32_t HashWords(std::string_view name, Fold&& fold) {
    std::uint64_t hash = name.size() * Multiplier;
    std::size_t at = 0;
    for (; at + 8 <= name.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, name.data() + at, 8);
        hash = (hash ^ fold(word)) * Multiplier;
        hash ^= hash >> 29;
    }
    if (at < name.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, name.data() + at, name.size() - at);
        hash = (hash ^ fold(word)) * Multiplier;
    }
    hash ^= hash >> 32;
    return static_cast<std::uint32_t>(hash);
}

void PlaceSlot(std::vector<IndexSlot>& slots, IndexSlot slot) {
    const std::size_t mask = slots.size() - 1;
    std::size_t at = slot.hash & mask;
    while (slots[at].tag != 0) {
        at = (at + 1) & mask;
    }
    slots[at] = slot;
}

void Rebuild(IdIndex& index, std::size_t size) {
    std::vector<IndexSlot> rebuilt(size);
    for (const IndexSlot& slot : index.slots) {
        if (slot.tag > 1) {
            PlaceSlot(rebuilt, slot);
        }
    }
    index.slots.swap(rebuilt);
    index.removed = 0;
}

// A power of two that holds `count` ids in at most half of its slots.
std::size_t SizeFor(std::size_t count) {
    std::size_t size = 16;
    while (size < count * 2) {
        size *= 2;
    }
    return size;
}

// Keeps at most half of the slots in use (live or removed), so every probe meets an empty one.
void MakeRoomForOne(IdIndex& index) {
    if ((index.live + index.removed + 1) * 2 > index.slots.size()) {
        Rebuild(index, SizeFor((index.live + 1) * 2));
    }
}

}  // namespace

std::uint32_t HashExact(std::string_view name) {
    return HashWords(name, [](std::uint64_t word) { return word; });
}

std::uint32_t HashFoldingCase(std::string_view name) {
    return HashWords(name, FoldCaseOfWord);
}

void ReserveIds(IdIndex& index, std::size_t count) {
    if (SizeFor(count) > index.slots.size()) {
        Rebuild(index, SizeFor(count));
    }
}

void InsertId(IdIndex& index, std::uint32_t hash, std::uint32_t id) {
    MakeRoomForOne(index);
    PlaceSlot(index.slots, IndexSlot{hash, id + 2});
    ++index.live;
}

void RemoveId(IdIndex& index, std::uint32_t hash, std::uint32_t id) {
    if (index.slots.empty()) {
        return;
    }
    const std::size_t mask = index.slots.size() - 1;
    for (std::size_t at = hash & mask; index.slots[at].tag != 0; at = (at + 1) & mask) {
        if (index.slots[at].tag == id + 2) {
            index.slots[at].tag = 1;
            --index.live;
            ++index.removed;
            return;
        }
    }
}
