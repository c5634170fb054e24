// SPDX-License-Identifier: GPL-3.0-or-later
// The entry dialog's check of a command line's program word, as a user meets it: OK in the
// real dialog on an entry loaded from a real profile file, real programs in a real PATH.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/test_seam.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/user.h"
#include "tests/support/dialog_hands.h"
#include "tests/support/program_session.h"
#include "tests/support/test_files.h"
#include "ui/resource_script.h"

namespace {

const long long kSaved = UtcSeconds(2026, 3, 1, 10, 0, 0);

// Puts a directory at the front of PATH for the test's lifetime.
class SearchPathFront {
  public:
    explicit SearchPathFront(const std::string& directory) {
        const char* old = std::getenv("PATH");
        saved_ = old != nullptr ? old : "";
        setenv("PATH", (directory + ":" + saved_).c_str(), 1);
    }
    ~SearchPathFront() { setenv("PATH", saved_.c_str(), 1); }
    SearchPathFront(const SearchPathFront&) = delete;
    SearchPathFront& operator=(const SearchPathFront&) = delete;

  private:
    std::string saved_;
};

void WriteProgram(const std::string& path) {
    std::ofstream(path) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

class ProgramWordCheck : public testing::Test {
  protected:
    void EditRow(int row, const std::function<void(HWND dialog)>& action) {
        EditRowInDialog(*session_, row, action);
    }

    static bool DialogIsOpen(HWND dialog) { return IsWindowVisible(dialog) != FALSE; }

    TemporaryDirectory files_{"ondrel-program-word"};
    std::unique_ptr<ProgramSession> session_;
};

// The program word is looked up as the launcher looks it up: a word with '/' as a path from
// the working directory, a bare word in the working directory first, then on PATH.
TEST_F(ProgramWordCheck, PassesWhereTheLauncherFindsTheProgram) {
    const std::string document = MakeFileAt(files_, "report.txt", kSaved);
    std::filesystem::create_directories(files_.PathOf("bin"));
    std::filesystem::create_directories(files_.PathOf("work/tools"));
    WriteProgram(files_.PathOf("bin/viewer-on-path"));
    WriteProgram(files_.PathOf("work/local-viewer"));
    WriteProgram(files_.PathOf("work/tools/tool"));
    const SearchPathFront searchPath(files_.PathOf("bin"));
    const std::string work = files_.PathOf("work") + "/";
    struct Case {
        std::string commandLine;
        bool passes;
    };
    const Case cases[] = {
        {"viewer-on-path " + document, true},  {"local-viewer " + document, true},
        {"tools/tool " + document, true},      {"./local-viewer " + document, true},
        {"no-such-viewer " + document, false}, {"bin/viewer-on-path " + document, false},
        {"tools " + document, false},
    };
    session_ = std::make_unique<ProgramSession>(ProfileText({PlainEntry(document)}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        const std::size_t boxesBefore = MessageBoxesShown().size();
        EditRow(0, [&](HWND dialog) {
            TypeIntoControl(dialog, IDC_COMMAND_LINE, c.commandLine);
            TypeIntoControl(dialog, IDC_WORKDIR, work);
            if (!c.passes) {
                ScriptMessageBoxAnswers({{IDCANCEL, {}}});
            }
            ClickControl(dialog, IDOK);
            if (!c.passes) {
                EXPECT_TRUE(DialogIsOpen(dialog));
                ClickControl(dialog, IDCANCEL);
            }
        });
        const std::vector<MessageBoxShown>& boxes = MessageBoxesShown();
        if (c.passes) {
            EXPECT_EQ(boxes.size(), boxesBefore);
            EXPECT_EQ(ProfileValue(document, "ToLaunch"), c.commandLine);
        } else {
            ASSERT_EQ(boxes.size(), boxesBefore + 1);
            EXPECT_EQ(boxes.back().text, "The path " + c.commandLine + " is invalid");
            EXPECT_EQ(boxes.back().caption, "Invalid Path");
        }
    }
}

}  // namespace
