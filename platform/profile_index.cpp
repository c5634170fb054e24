/*
 * Hashes names and keeps small ids in a linearly probed table. Adding an id first makes room, then
 * walks from the slot its hash selects to the first empty one; removing walks the same path and
 * leaves a mark. Names equal under EqualFoldingCase share a HashFoldingCase value, as both fold
 * bytes alike.
 */
#include "platform/profile_index.h"

namespace {

constexpr std::uint32_t FnvOffset = 2166136261u;
constexpr std::uint32_t FnvPrime = 16777619u;

unsigned char FoldCase(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

void PlaceSlot(std::vector<IndexSlot>& slots, IndexSlot slot) {
    // The mask replaces a modulo, which holds only for a power-of-two length.
    const std::size_t mask = slots.size() - 1;
    std::size_t at = slot.hash & mask;
    while (slots[at].tag != 0) {
        at = (at + 1) & mask;
    }
    slots[at] = slot;
}

// Keeps at most half of the slots in use (live or removed), so every probe meets an empty one.
void MakeRoomForOne(IdIndex& index) {
    if ((index.live + index.removed + 1) * 2 <= index.slots.size()) {
        return;
    }
    std::size_t size = 16;
    // Only live ids count here: 3 live and 5 removed in 16 slots rebuild into 16 without the
    // marks, while 8 live ones move to 64.
    while (size < (index.live + 1) * 4) {
        size *= 2;
    }
    std::vector<IndexSlot> grown(size);
    for (const IndexSlot& slot : index.slots) {
        if (slot.tag > 1) {
            PlaceSlot(grown, slot);
        }
    }
    index.slots.swap(grown);
    index.removed = 0;
}

}  // namespace

std::uint32_t HashExact(std::string_view name) {
    std::uint32_t hash = FnvOffset;
    for (char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * FnvPrime;
    }
    return hash;
}

std::uint32_t HashFoldingCase(std::string_view name) {
    std::uint32_t hash = FnvOffset;
    for (char c : name) {
        hash = (hash ^ FoldCase(static_cast<unsigned char>(c))) * FnvPrime;
    }
    return hash;
}

bool EqualFoldingCase(std::string_view left, std::string_view right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t at = 0; at < left.size(); ++at) {
        if (FoldCase(static_cast<unsigned char>(left[at])) !=
            FoldCase(static_cast<unsigned char>(right[at]))) {
            return false;
        }
    }
    return true;
}

void InsertId(IdIndex& index, std::uint32_t hash, std::uint32_t id) {
    MakeRoomForOne(index);
    // Adding 2 keeps ids clear of tags 0 and 1, so id must be at most UINT32_MAX - 2.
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
            // An empty tag would end later probes here and hide ids placed further along.
            index.slots[at].tag = 1;
            --index.live;
            ++index.removed;
            return;
        }
    }
}
