// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/watch_entry.h"

#include <string>

#include "core/text_field.h"
#include "platform/text/command_words.h"

namespace {

bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

// CheckEntryPath, given the command line a new entry for the path takes.
EntryPathCheck CheckEntryPathAs(std::string_view path, std::string_view commandLine) {
    // Two searches of the path: find_first_of would search the pair for each of its bytes.
    if (path.find('\n') != std::string_view::npos || path.find('\r') != std::string_view::npos) {
        return EntryPathCheck::kHoldsLineBreak;
    }
    if (path.find('\0') != std::string_view::npos) {
        return EntryPathCheck::kHoldsZeroByte;
    }
    // The profile file drops blanks around its names and values, so the path would come back
    // as another one: "FILES" and the section name would name a file without them.
    if (!path.empty() && (IsBlankOrTab(path.front()) || IsBlankOrTab(path.back()))) {
        return EntryPathCheck::kBlankAtEnd;
    }
    // The command line must fit its field and give the path back as its first word.
    if (path.size() >= kEntryTextSize || commandLine.size() >= kEntryTextSize) {
        return EntryPathCheck::kTooLong;
    }
    if (CommandWordAt(commandLine, 0) != path) {
        return EntryPathCheck::kNotOneCommandWord;
    }
    return EntryPathCheck::kFits;
}

// The working directory of a program or document: its path up to and including its last '/'.
void TakeWorkDirOf(WatchEntry& entry, std::string_view program) {
    const std::size_t slash = program.rfind('/');
    if (slash != std::string_view::npos) {
        CopyToField(entry.workDir, program.substr(0, slash + 1));
    }
}

}  // namespace

EntryPathCheck CheckEntryPath(std::string_view path) {
    // The path also becomes the command line of the new entry, in quotes when it holds a blank.
    return CheckEntryPathAs(path, QuoteCommandWord(path));
}

bool PathFitsEntry(std::string_view path) {
    return CheckEntryPath(path) == EntryPathCheck::kFits;
}

bool InitEntry(WatchEntry& entry, std::string_view path) {
    if (!InitEntryUnread(entry, path)) {
        return false;
    }
    ReadFileStamp(entry.stamp, entry.watchedPath);  // a missing file keeps the zero stamp
    return true;
}

bool InitEntryUnread(WatchEntry& entry, std::string_view path) {
    // Unquoted, a path with a blank would launch its first part with the rest as a parameter.
    const std::string commandLine = QuoteCommandWord(path);
    if (CheckEntryPathAs(path, commandLine) != EntryPathCheck::kFits) {
        return false;
    }
    CopyToField(entry.watchedPath, path);
    CopyToField(entry.track, "1");
    CopyToField(entry.commandLine, commandLine);
    entry.workDir[0] = '\0';
    TakeWorkDirOf(entry, path);  // the command line's first word is the path
    entry.runMode = 0;
    entry.background = 0;
    entry.awaitingAnswer = false;
    entry.busy = BusyPolicy::kStartAnother;
    entry.graceSeconds = kDefaultGraceSeconds;
    entry.contentOnly = false;
    entry.nextEntry = nullptr;
    return true;
}

void DeriveWorkDir(WatchEntry& entry) {
    if (!FieldText(entry.workDir).empty()) {
        return;
    }
    // Only the program or document counts: slashes in its parameters do not.
    TakeWorkDirOf(entry, CommandWordAt(FieldText(entry.commandLine), 0));
}
