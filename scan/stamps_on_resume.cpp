// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/stamps_on_resume.h"

#include <string>
#include <vector>

#include "core/stamp_text.h"
#include "core/watch_list.h"
#include "platform/files/local_time.h"
#include "scan/entry_reading.h"
#include "scan/scan_outlet.h"
#include "services/watching/mount_kinds.h"
#include "store/entry_sections.h"

namespace {

// The entries in walk order, which is row order.
std::vector<WatchEntry*> EntriesInWalkOrder() {
    std::vector<WatchEntry*> entries;
    for (EntryWalk walk = StartWalk(WatchList); walk.entry != nullptr; StepWalk(walk)) {
        entries.push_back(walk.entry);
    }
    return entries;
}

}  // namespace

void TakeStampsOnResume() {
    LookAtMountTable();
    BeginTimeConversions();
    const std::vector<WatchEntry*> entries = EntriesInWalkOrder();
    std::vector<std::string> heldTexts;
    heldTexts.reserve(entries.size());
    for (const WatchEntry* entry : entries) {
        heldTexts.push_back(FormatStampText(*entry));
    }
    ReadFirstStamps(entries);
    for (std::size_t row = 0; row < entries.size(); ++row) {
        WatchEntry& entry = *entries[row];
        // A file that did not answer holds the zero stamp only until it does: nothing to save.
        if (!entry.awaitingAnswer && FormatStampText(entry) != heldTexts[row]) {
            SaveEntrySection(entry);
        }
        RewriteEntryRow(entry, static_cast<int>(row));
    }
}
