// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A flat hash index of small integer ids (section numbers, line numbers). The records it points
// at own their names; the index keeps only each id with its hash, so it never holds a pointer
// into text that may move, and growing it needs no rehashing of names.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

constexpr std::uint32_t NoId = UINT32_MAX;

struct IndexSlot {
    std::uint32_t hash = 0;
    std::uint32_t tag = 0;  // 0 empty, 1 removed, otherwise id + 2
};

struct IdIndex {
    std::vector<IndexSlot> slots;  // a power of two long, at most half in use
    std::size_t live = 0;
    std::size_t removed = 0;
};

/// Hash of a name taken exactly.
std::uint32_t HashExact(std::string_view name);

/// Hash of a name without regard to ASCII letter case.
std::uint32_t HashFoldingCase(std::string_view name);

/// Makes room for that many ids at least, so that adding them needs no growing.
void ReserveIds(IdIndex& index, std::size_t count);

/// Adds id under hash; the caller has made sure that no equal name is indexed yet.
void InsertId(IdIndex& index, std::uint32_t hash, std::uint32_t id);

/// Takes id, indexed under hash, out of the index; nothing happens when it is not there.
void RemoveId(IdIndex& index, std::uint32_t hash, std::uint32_t id);

/// The id under hash for which matches(id) holds, else NoId.
template <class Matches>
std::uint32_t FindId(const IdIndex& index, std::uint32_t hash, Matches&& matches) {
    if (index.slots.empty()) {
        return NoId;
    }
    const std::size_t mask = index.slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const IndexSlot& slot = index.slots[at];
        if (slot.tag == 0) {
            return NoId;
        }
        if (slot.tag > 1 && slot.hash == hash && matches(slot.tag - 2)) {
            return slot.tag - 2;
        }
    }
}
