// SPDX-License-Identifier: GPL-3.0-or-later
// What the test support records (the recorder's starts, notifications, messages received,
// passes of the scan timer), as a failure message prints it: every field by name, texts quoted.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/shell/shell.h"
#include "platform/window/user.h"
#include "tests/support/notification_bus.h"
#include "tests/support/program_windows_fixture.h"
#include "tests/support/recorder_log.h"
#include "tests/support/shell_world.h"
#include "tests/support/window_fixture.h"

namespace {

using testing::PrintToString;

// Pins the printed form of the records that the test support collects. The first test compares
// hand-made records with whole texts. The other two take records from real use, a message posted
// to a window and a start of the recorder program, where addresses and paths are known only at run
// time and go into the expected text then.
TEST(RecordPrinters, EachRecordPrintsEveryFieldByName) {
    struct Case {
        std::string printed;
        std::string expected;
    };
    // The cases cover the edges of the format: an empty list prints as {} without inner spaces, a
    // zero parameter as plain 0 and others in hex, so 101 becomes 0x65. A message code without a
    // name of its own is shown relative to WM_USER or as four hex digits.
    const Case cases[] = {
        {PrintToString(RecordedLaunch{"/tmp/work", {0, 1, 2}, {"/bin/recorder", "a \"b\""}}),
         "{directory=\"/tmp/work\", descriptors={ 0, 1, 2 }, "
         "arguments={ \"/bin/recorder\", \"a \\\"b\\\"\" }}"},
        {PrintToString(RecordedLaunch{"", {}, {}}),
         "{directory=\"\", descriptors={}, arguments={}}"},
        {PrintToString(ReceivedNotification{"Ondrel",
                                            "report.txt",
                                            "exited 3: no\nwidget",
                                            "ondrel",
                                            "ondrel",
                                            {"history", "Launch History"},
                                            7}),
         "{application=\"Ondrel\", summary=\"report.txt\", body=\"exited 3: no\\nwidget\", "
         "icon=\"ondrel\", desktopEntry=\"ondrel\", actions={\"history\", \"Launch History\"}, "
         "id=7}"},
        {PrintToString(ReceivedMessage{nullptr, WM_COMMAND, 101, 0}),
         "{window=null, message=WM_COMMAND, wParam=0x65, lParam=0}"},
        {PrintToString(ReceivedMessage{nullptr, WM_USER + 2, 0, 0x2A}),
         "{window=null, message=WM_USER+2, wParam=0, lParam=0x2a}"},
        {PrintToString(ReceivedMessage{nullptr, 0x0200, 1, 0}),
         "{window=null, message=0x0200, wParam=0x1, lParam=0}"},
        {PrintToString(TickPass{true, 2, 3}),
         "{insideMessageBox=true, startsBefore=2, startsAfter=3}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.printed, c.expected);
    }
}

using RecordPrintersOfAWindow = WindowFixture;

TEST_F(RecordPrintersOfAWindow, AMessageReceivedPrintsItsWindowAndCode) {
    // Posting only queues the message; the window receives it in RunUntilIdle().
    PostMessage(window, WM_COMMAND, 105, 0);
    RunUntilIdle();
    const std::vector<ReceivedMessage> commands = Received(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    // Streamed as a void pointer, so that the address is written in the form that the printer
    // uses. The 105 posted above appears as 0x69, that is 6 * 16 + 9.
    std::ostringstream address;
    address << static_cast<const void*>(window);
    EXPECT_EQ(PrintToString(commands[0]),
              "{window=" + address.str() + ", message=WM_COMMAND, wParam=0x69, lParam=0}");
}

using RecordPrintersOfTheRecorder = ShellWorld;

TEST_F(RecordPrintersOfTheRecorder, AStartOfTheRecorderPrintsWhereAndWithWhatItRan) {
    const std::string work = scratch_.MakeDirectory("work");
    // ShellExecute reports success with a value above 32; smaller values are error codes.
    ASSERT_GT(ShellExecute(nullptr, nullptr, RecorderProgram().c_str(), "two words", work.c_str(),
                           SW_SHOWNORMAL),
              32u);
    // The recorder is a process of its own and writes its line some time after ShellExecute has
    // returned, so the log has to be polled.
    const std::vector<RecordedLaunch> launches = WaitForRecordedLaunches(log_, 1);
    ASSERT_EQ(launches.size(), 1u);
    const std::string printed = PrintToString(launches[0]);
    // rfind with position 0 can match only at the start, which makes this a prefix test. The text
    // stops after descriptor 2 without the closing brace, so further descriptors do not fail it.
    EXPECT_EQ(printed.rfind("{directory=\"" + work + "\", descriptors={ 0, 1, 2", 0), 0u)
        << printed;
    // The parameter string is expected as one argument, not split at its space.
    EXPECT_NE(printed.find(", arguments={ \"" + RecorderProgram() + "\", \"two words\" }}"),
              std::string::npos)
        << printed;
}

}  // namespace
