// SPDX-License-Identifier: GPL-3.0-or-later
// A new entry for a path that the list already watches: it shares that path's section as the
// start-up load shares it, and the user's settings in it stay as they were.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/text_field.h"
#include "core/watch_list.h"
#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/user.h"
#include "tests/support/entry_list_box.h"
#include "tests/support/program_session.h"
#include "tests/support/test_files.h"
#include "tests/support/watch_list_support.h"
#include "ui/resource_script.h"

namespace {

const long long kSaved = UtcSeconds(2026, 3, 1, 10, 0, 0);

// The lines of one section, its heading included, as the file holds them.
std::string SectionText(const std::string& profile, const std::string& name) {
    const std::string heading = "[" + name + "]\n";
    const std::size_t start = profile.find(heading);
    if (start == std::string::npos) {
        return "<missing>";
    }
    const std::size_t end = profile.find("\n[", start + heading.size());
    return profile.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

TEST(DuplicateAdd, AddFileAndADropOfAListedPathKeepItsSectionAndShowItsSettings) {
    TemporaryDirectory files("ondrel-duplicate");
    const std::string watched = MakeFileAt(files, "report.txt", kSaved);
    EntrySectionKeys custom = PlainEntry(watched);
    custom.commandLine = "mousepad " + watched;
    custom.workDir = files.Path() + "/work/";
    custom.runMode = 2;
    custom.background = 1;
    custom.track.assign(1, '0');  // GCC 12 at -O3 warns of an overlap for = "0" here
    struct Case {
        const char* how;
        std::function<void()> add;
    };
    const Case cases[] = {
        {"Add File",
         [&] {
             ScriptOpenDialogAnswers({ChosenInOpenDialog({watched})});
             ChooseMenuItem(MainWindow, IDM_ADD_FILE);
         }},
        {"a drop", [&] { ASSERT_TRUE(DropFilesOn(MainWindow, {watched})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ProgramSession session(ProfileText({custom}));
        const std::string sectionBefore = SectionText(session.Profile(), watched);
        ASSERT_NE(sectionBefore, "<missing>");

        c.add();
        session.Pump();

        EXPECT_TRUE(MessageBoxesShown().empty());
        EXPECT_EQ(WatchedPaths(), (std::vector<std::string>{watched, watched}));
        EXPECT_EQ(ListedFiles(), (std::vector<std::string>{watched, watched}));
        EXPECT_EQ(SectionText(session.Profile(), watched), sectionBefore);
        const WatchEntry* added = FindEntryByIndex(0);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(FieldText(added->commandLine), custom.commandLine);
        EXPECT_EQ(FieldText(added->workDir), custom.workDir);
        EXPECT_EQ(added->runMode, 2);
        EXPECT_EQ(added->background, 1);
        EXPECT_EQ(FieldText(added->track), "0");
        EXPECT_EQ(ListBoxRows(), (std::vector<std::string>{RowFor(watched), RowFor(watched)}));
    }
}

// A section that the user (or another copy) wrote for a path that is not listed yet gives its
// settings to the entry that is then added for it, and is not written over.
TEST(DuplicateAdd, AnAddedPathTakesTheSectionWrittenForItByHand) {
    TemporaryDirectory files("ondrel-hand-section");
    const std::string listed = MakeFileAt(files, "listed.txt", kSaved);
    const std::string added = MakeFileAt(files, "added.txt", kSaved);
    const std::string handSection =
        "[" + added + "]\nToLaunch=mousepad " + added + "\nRunMode=1\nTrack=0\n";
    ProgramSession session(ProfileText({PlainEntry(listed)}) + handSection);

    ASSERT_TRUE(DropFilesOn(MainWindow, {added}));
    session.Pump();

    EXPECT_EQ(ListedFiles(), (std::vector<std::string>{added, listed}));
    EXPECT_EQ(SectionText(session.Profile(), added), handSection);
    const WatchEntry* entry = FindEntryByIndex(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(FieldText(entry->commandLine), "mousepad " + added);
    EXPECT_EQ(entry->runMode, 1);
    EXPECT_EQ(FieldText(entry->track), "0");
}

}  // namespace
