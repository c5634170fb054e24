// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/profile/profile_changes.h"

#include <unordered_map>

#include "platform/text/ascii_case.h"

namespace {

// The view points into log.text, so it holds only until that text grows or is cleared.
std::string_view LogText(const ProfileChangeLog& log, TextSpan span) {
    return std::string_view(log.text).substr(span.offset, span.length);
}

// Sections compare exactly, keys without regard to case: one text names a key of a section.
std::string KeyOfSection(std::string_view section, std::string_view key) {
    std::string name(section);
    name += '\n';  // cannot occur in a stored name
    name += LowerAsciiText(key);
    return name;
}

// For each name, the log position of its last removal. The keys of ofSection are views into the
// log's text, so the log must stay unchanged while this is in use; ofKey owns its folded names.
struct LastRemovals {
    std::unordered_map<std::string_view, std::size_t> ofSection;
    std::unordered_map<std::string, std::size_t> ofKey;
};

LastRemovals FindLastRemovals(const ProfileChangeLog& log) {
    LastRemovals last;
    for (std::size_t at = 0; at < log.changes.size(); ++at) {
        const ProfileChange& change = log.changes[at];
        const std::string_view section = LogText(log, change.section);
        if (change.kind == ProfileChangeKind::RemoveSection) {
            // Positions rise through the loop, so overwriting leaves the latest one.
            last.ofSection[section] = at;
        } else if (change.kind == ProfileChangeKind::RemoveKey) {
            last.ofKey[KeyOfSection(section, LogText(log, change.key))] = at;
        }
    }
    return last;
}

template <class Map, class Name>
bool HappensBefore(std::size_t at, const Map& lastOf, const Name& name) {
    // The comparison is strict so that the last removal, found at its own position, does not drop
    // itself.
    const auto found = lastOf.find(name);
    return found != lastOf.end() && at < found->second;
}

}  // namespace

// The arguments must not view log.text itself: each append may reallocate it and leave the later
// ones dangling.
void RecordProfileChange(ProfileChangeLog& log, ProfileChangeKind kind, std::string_view section,
                         std::string_view key, std::string_view value) {
    ProfileChange change;
    change.kind = kind;
    change.section = AppendSpanText(log.text, section);
    change.key = AppendSpanText(log.text, key);
    change.value = AppendSpanText(log.text, value);
    log.changes.push_back(change);
}

void ReplayProfileChanges(const ProfileChangeLog& log, ProfileDocument& document) {
    // Order matters: a set after a removal of its section creates the section anew. Removing what
    // the document lacks changes nothing, so the results are not needed.
    for (const ProfileChange& change : log.changes) {
        const std::string_view section = LogText(log, change.section);
        switch (change.kind) {
            case ProfileChangeKind::SetKey:
                SetProfileKey(document, section, LogText(log, change.key),
                              LogText(log, change.value));
                break;
            case ProfileChangeKind::RemoveKey:
                RemoveProfileKey(document, section, LogText(log, change.key));
                break;
            case ProfileChangeKind::RemoveSection:
                RemoveProfileSection(document, section);
                break;
        }
    }
}

// For example, x=1, remove x, x=2, X=3 in one section becomes remove x, x=3: the first set
// precedes the removal, and the last only lends its value to the one before.
void CompactProfileChanges(ProfileChangeLog& log) {
    const LastRemovals last = FindLastRemovals(log);
    // Index, in `kept`, of the surviving write of each key, which takes every later value.
    std::unordered_map<std::string, std::size_t> keptWrite;
    std::vector<ProfileChange> kept;
    for (std::size_t at = 0; at < log.changes.size(); ++at) {
        const ProfileChange& change = log.changes[at];
        const std::string_view section = LogText(log, change.section);
        if (HappensBefore(at, last.ofSection, section)) {
            continue;  // the section is removed later, with this change in it
        }
        // Kept even with no earlier change to undo, since the file itself may hold the section.
        if (change.kind == ProfileChangeKind::RemoveSection) {
            kept.push_back(change);
            continue;
        }
        std::string key = KeyOfSection(section, LogText(log, change.key));
        if (HappensBefore(at, last.ofKey, key)) {
            continue;
        }
        if (change.kind == ProfileChangeKind::SetKey) {
            // Sets that get here all follow the last removal of their key and section, so merging
            // them never crosses one. kept.size() is the slot the push_back below fills.
            const auto [write, isFirst] = keptWrite.try_emplace(std::move(key), kept.size());
            if (!isFirst) {
                // Only the value moves; the first write keeps its position and its spelling of the
                // key.
                kept[write->second].value = change.value;
                continue;
            }
        }
        kept.push_back(change);
    }
    // The kept spans still point into the old text, so the survivors are copied to a new log
    // before the old one is replaced; this also sheds the text of dropped changes.
    ProfileChangeLog compacted;
    for (const ProfileChange& change : kept) {
        RecordProfileChange(compacted, change.kind, LogText(log, change.section),
                            LogText(log, change.key), LogText(log, change.value));
    }
    log = std::move(compacted);
}

void ClearProfileChanges(ProfileChangeLog& log) {
    // Both go together, because the changes hold offsets into the text.
    log.text.clear();
    log.changes.clear();
}
