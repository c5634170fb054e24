// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/entry_commands/free_group_chain.h"

#include <vector>

#include "core/content_prints.h"
#include "core/pass_copy.h"
#include "core/watch_list.h"
#include "store/entry_sections.h"

namespace {

// A group's chain, last entry first.
void FreeEntryChain(WatchEntry* first, BOOL deleteSections) {
    std::vector<WatchEntry*> chain;
    for (WatchEntry* entry = first; entry != nullptr; entry = entry->nextEntry) {
        chain.push_back(entry);
    }
    for (auto entry = chain.rbegin(); entry != chain.rend(); ++entry) {
        if (deleteSections) {
            DeleteEntrySection((*entry)->watchedPath);
        }
        DropContentPrint(**entry);
        delete *entry;
    }
}

}  // namespace

void FreeGroupChain(WatchGroup* group, BOOL deleteSections) {
    MarkPassCopyStale();
    // From the back: the last group first, so sections go in the reverse of walk order. A
    // loop rather than recursion, since a long list would take as many stack frames.
    std::vector<WatchGroup*> groups;
    for (WatchGroup* current = group; current != nullptr; current = current->nextGroup) {
        groups.push_back(current);
    }
    for (auto current = groups.rbegin(); current != groups.rend(); ++current) {
        FreeEntryChain((*current)->firstEntry, deleteSections);
        delete *current;
    }
}
