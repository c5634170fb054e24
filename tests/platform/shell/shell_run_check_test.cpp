// SPDX-License-Identifier: GPL-3.0-or-later
// The safe form for what is started: what anyone could have changed is refused with a reason
// that names the file and its owner; your own and root's files run, group-writable ones too.

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/shell/shell.h"
#include "platform/shell/shell_codes.h"
#include "platform/shell/shell_run_check.h"
#include "tests/support/recorder_log.h"
#include "tests/support/shell_world.h"
#include "tests/support/unprivileged.h"

namespace {

// Sets up files and folders with chosen modes and owners and checks whether CheckProgramToRun
// allows them, and with what words it refuses. A refusal starts with the path that caused it and
// its owner, so tests compare the start of the reason. The last test goes through ShellExecute,
// which gives kShellUnsafeProgram for a refused program and leaves the reason in LastShellRefusal.
// Cases with a foreign owner need root, since only root may give a file away, and are skipped
// otherwise.
class ShellRunCheckTest : public ShellWorld {
  protected:
    // Gives path to the user nobody; false (the test skips) when that cannot be done here.
    static bool GiveToNobody(const std::string& path) {
        const passwd* nobody = getpwnam("nobody");
        // Root is asked for first, so nothing is changed without it. A group of -1 tells chown to
        // leave the group as it is.
        return RunningAsRoot() && nobody != nullptr &&
               chown(path.c_str(), nobody->pw_uid, static_cast<gid_t>(-1)) == 0;
    }

    std::string Folder(const std::string& name, mode_t mode) const {
        const std::string path = scratch_.MakeDirectory(name);
        // Set by chmod after the folder exists, because chmod is not subject to the umask, which
        // could take away the very write bits under test.
        chmod(path.c_str(), mode);
        return path;
    }
};

struct ModeCase {
    const char* name;
    mode_t folderMode;
    mode_t fileMode;
    const char* reason;  // "" when it runs
};

TEST_F(ShellRunCheckTest, WhatAnyoneCouldChangeIsRefusedWithItsReason) {
    // The sticky bit in 01777 keeps other users from replacing a file they do not own, so your own
    // file runs there, while the same file in a 0777 folder is refused. It does not help when the
    // file itself is world-writable, as 0757 shows.
    const ModeCase cases[] = {
        {"plain", 0755, 0755, ""},
        {"group-writable", 0775, 0775, ""},
        {"own-in-sticky-shared", 01777, 0755, ""},
        {"world-writable", 0755, 0777, " and anyone may change it"},
        {"world-writable-in-sticky", 01777, 0757, " and anyone may change it"},
        {"open-folder", 0777, 0755, " and anyone may replace it: anyone may write its folder "},
    };
    const std::string owner = getpwuid(geteuid())->pw_name;
    for (const ModeCase& one : cases) {
        const std::string folder = Folder(one.name, one.folderMode);
        const std::string program = WriteScript(std::string(one.name) + "/program");
        chmod(program.c_str(), one.fileMode);
        const RunCheck check = CheckProgramToRun(program, "");
        const std::string reason = one.reason;
        EXPECT_EQ(check.allowed, reason.empty()) << one.name;
        if (!reason.empty()) {
            // rfind with position 0 matches only at the very start, so this tests for a prefix.
            // The open-folder reason goes on with the folder's name, which is why the whole text
            // is not compared.
            EXPECT_EQ(check.reason.rfind(program + " belongs to " + owner + reason, 0), 0u)
                << one.name << ": " << check.reason;
        }
    }
}

TEST_F(ShellRunCheckTest, TheFileBehindALinkIsTheOneCheckedAndSoIsTheLinksFolder) {
    Folder("open", 0777);
    const std::string unsafe = WriteScript("open/program");
    const std::string safe = WriteScript("program");
    const std::string link = scratch_.PathOf("safe-name");
    // Two opposite links: this one lies in a closed folder and leads into the open one, the next
    // lies in the open folder and leads to a script that is allowed. The first refusal names the
    // target, the second the link.
    ASSERT_EQ(symlink(unsafe.c_str(), link.c_str()), 0);
    const std::string openLink = scratch_.PathOf("open/link");
    ASSERT_EQ(symlink(safe.c_str(), openLink.c_str()), 0);
    const RunCheck check = CheckProgramToRun(link, "");
    EXPECT_FALSE(check.allowed);
    EXPECT_EQ(check.reason.rfind(unsafe + " belongs to ", 0), 0u) << check.reason;
    const RunCheck linked = CheckProgramToRun(openLink, "");
    EXPECT_FALSE(linked.allowed);
    EXPECT_EQ(linked.reason.rfind("the link " + openLink + " belongs to ", 0), 0u) << linked.reason;
    // The second link's target passes when named directly, so its refusal came from the folder of
    // the link.
    EXPECT_TRUE(CheckProgramToRun(safe, "").allowed);
}

TEST_F(ShellRunCheckTest, AnotherUsersFileRunsOnlyInASafePlaceAndNeverAsItsOwnCommandLine) {
    Folder("shared", 01777);
    const std::string shared = WriteScript("shared/job");
    const std::string elsewhere = WriteScript("job");
    if (!GiveToNobody(shared) || !GiveToNobody(elsewhere)) {
        GTEST_SKIP() << "needs root and the user nobody";
    }
    EXPECT_EQ(CheckProgramToRun(shared, "").reason,
              shared + " belongs to nobody, not to you or root, in the shared folder " +
                  scratch_.PathOf("shared"));
    // Both objections apply here, the shared folder and the file being its own command line; the
    // command line is the one reported.
    EXPECT_EQ(CheckProgramToRun(shared, shared).reason,
              shared + " belongs to nobody, not to you or root, and is its own command line");
    // The same owner is accepted outside the shared folder, so foreign ownership alone does not
    // refuse a program.
    EXPECT_TRUE(CheckProgramToRun(elsewhere, "").allowed);
    EXPECT_EQ(CheckProgramToRun(elsewhere, elsewhere).reason,
              elsewhere + " belongs to nobody, not to you or root, and is its own command line");
}

TEST_F(ShellRunCheckTest, ShellExecuteChecksTheProgramFoundOnPathAndOpensDocumentsUnchecked) {
    const std::string program = WriteScript("on-path/frob-anyone-writes");
    chmod(program.c_str(), 0777);
    // Renaming keeps the mode, so the script is still world-writable when it is found on PATH. The
    // call passes only the bare name, yet the refusal must name the full path found.
    const std::string moved = pathDirectory_ + "/frob-anyone-writes";
    ASSERT_EQ(rename(program.c_str(), moved.c_str()), 0);
    EXPECT_EQ(ShellExecute(nullptr, nullptr, "frob-anyone-writes", "", "", 1), kShellUnsafeProgram);
    EXPECT_EQ(LastShellRefusal().rfind(moved + " belongs to ", 0), 0u) << LastShellRefusal();

    Folder("open", 0777);
    const std::string document = scratch_.WriteFile("open/note.txt", "anyone may write this\n");
    chmod(document.c_str(), 0666);
    EXPECT_GT(ShellExecute(nullptr, nullptr, document.c_str(), "", "", 1), 32u);
    // The successful start has cleared the refusal left by the program above, so the text belongs
    // to the latest call only.
    EXPECT_EQ(LastShellRefusal(), "");
    EXPECT_EQ(WaitForRecordedLaunches(log_, 1).size(), 1u);
}

}  // namespace
