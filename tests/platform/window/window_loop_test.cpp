// SPDX-License-Identifier: GPL-3.0-or-later
// The message loop's order: sent work, then posted and input messages in arrival order, then
// paints, then timer ticks (merged, only when nothing else waits); SendMessage at once.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/profile/profile.h"
#include "platform/testing/test_seam.h"
#include "tests/support/config_home.h"
#include "tests/support/window_fixture.h"

namespace {

constexpr UINT FirstPosted = 0x0401;
constexpr UINT SecondPosted = 0x0402;
constexpr UINT Sent = 0x0403;

using LoopTest = WindowFixture;

TEST_F(LoopTest, SendMessageRunsAtOncePostMessageWaitsForTheLoopInOrder) {
    received.clear();
    PostMessage(window, FirstPosted, 1, 0);
    EXPECT_EQ(SendMessage(window, Sent, 0, 0), 0);
    PostMessage(window, SecondPosted, 2, 0);
    EXPECT_EQ(ReceivedCodes(), std::vector<UINT>{Sent}) << "posted messages wait for the loop";
    RunUntilIdle();
    EXPECT_EQ(ReceivedCodes(), (std::vector<UINT>{Sent, FirstPosted, SecondPosted}));
}

TEST_F(LoopTest, SendMessageGivesTheProcedureResult) {
    onMessage = [](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
        *result = static_cast<LRESULT>(wParam) * 2;
        return message == Sent;
    };
    EXPECT_EQ(SendMessage(window, Sent, 21, 0), 42);
}

TEST_F(LoopTest, SentWorkThenPostedThenPaintThenTick) {
    ASSERT_EQ(SetTimer(window, 102, 60000, nullptr), 102);
    ASSERT_TRUE(FireTimer(window, 102));
    InvalidateRect(window, nullptr, TRUE);
    PostMessage(window, FirstPosted, 0, 0);
    // A resize of the real widget is what the window system would send at once.
    ClientWidgetOfWindow(window)->window()->resize(500, 300);
    received.clear();
    RunUntilIdle();
    EXPECT_EQ(ReceivedCodes(), (std::vector<UINT>{WM_SIZE, FirstPosted, WM_TIMER}));
    auto paints = Received(WM_PAINT);
    ASSERT_FALSE(paints.empty());
    auto tickAt = std::find_if(received.begin(), received.end(),
                               [](const ReceivedMessage& m) { return m.message == WM_TIMER; });
    auto paintAt = std::find_if(received.begin(), received.end(),
                                [](const ReceivedMessage& m) { return m.message == WM_PAINT; });
    EXPECT_LT(paintAt, tickAt) << "a paint goes before a tick";
}

TEST_F(LoopTest, TicksComeDueTwiceButArriveOnce) {
    ASSERT_EQ(SetTimer(window, 102, 60000, nullptr), 102);
    ASSERT_EQ(SetTimer(window, 103, 60000, nullptr), 103);
    FireTimer(window, 102);
    FireTimer(window, 103);
    FireTimer(window, 102);  // while its first tick still waits
    received.clear();
    RunUntilIdle();
    auto ticks = Received(WM_TIMER);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[0].wParam, 102u) << "ticks arrive in the order they came due";
    EXPECT_EQ(ticks[1].wParam, 103u);
}

TEST_F(LoopTest, ATickWaitsWhileOtherMessagesKeepComing) {
    ASSERT_EQ(SetTimer(window, 102, 60000, nullptr), 102);
    FireTimer(window, 102);
    // Each posted message posts the next, three times: the tick comes after all of them.
    int chain = 0;
    onMessage = [&chain](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message == FirstPosted && ++chain < 3) {
            PostMessage(hwnd, FirstPosted, 0, 0);
        }
        return false;
    };
    PostMessage(window, FirstPosted, 0, 0);
    received.clear();
    RunUntilIdle();
    EXPECT_EQ(ReceivedCodes(),
              (std::vector<UINT>{FirstPosted, FirstPosted, FirstPosted, WM_TIMER}));
}

TEST_F(LoopTest, TimerPeriodsHaveAFloorAndSettingAgainRestarts) {
    struct Case {
        DWORD asked;
        DWORD runs;
    };
    const Case cases[] = {{0, 55},  {1, 55},        {54, 55},
                          {55, 55}, {10000, 10000}, {4000000000u, 4000000000u}};
    for (const Case& c : cases) {
        ASSERT_EQ(SetTimer(window, 7, c.asked, nullptr), 7);
        EXPECT_EQ(TimerPeriodOf(window, 7), c.runs) << "asked " << c.asked;
    }
    EXPECT_TRUE(KillTimer(window, 7));
    EXPECT_EQ(TimerPeriodOf(window, 7), 0u);
    EXPECT_FALSE(KillTimer(window, 7));
}

TEST_F(LoopTest, KillingATimerDropsItsWaitingTick) {
    SetTimer(window, 102, 60000, nullptr);
    FireTimer(window, 102);
    KillTimer(window, 102);
    received.clear();
    RunUntilIdle();
    EXPECT_TRUE(Received(WM_TIMER).empty());
}

TEST_F(LoopTest, ARealShortTimerTicksThroughGetMessage) {
    ASSERT_EQ(SetTimer(window, 5, 0, nullptr), 5);
    // A guard against a timer that never fires: the loop gets a message after five seconds.
    // It goes with the test, so that it never fires into a later test of the process.
    QObject guardOfThisTest;
    QTimer::singleShot(5000, &guardOfThisTest, [this] { PostMessage(window, SecondPosted, 0, 0); });
    MSG message{};
    do {
        ASSERT_TRUE(GetMessage(&message, nullptr, 0, 0));
        DispatchMessage(&message);
    } while (message.message != WM_TIMER && message.message != SecondPosted);
    EXPECT_EQ(message.message, WM_TIMER) << "no tick within five seconds";
    EXPECT_EQ(message.wParam, 5u);
    EXPECT_EQ(message.hwnd, window);
}

TEST_F(LoopTest, QuitEndsTheLoopAfterWhatWasPostedBefore) {
    PostMessage(window, FirstPosted, 0, 0);
    PostQuitMessage(3);
    MSG message{};
    ASSERT_TRUE(GetMessage(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, FirstPosted);
    EXPECT_FALSE(GetMessage(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3u);
}

TEST_F(LoopTest, TheLoopDeletesWhatWasGivenToDeleteLater) {
    // Qt's own objects are released this way; without an event loop of Qt's they would stay.
    QPointer<QObject> object = new QObject();
    object->deleteLater();
    RunUntilIdle();
    EXPECT_EQ(object, nullptr);
}

TEST_F(LoopTest, MessagesForADestroyedWindowAreDropped) {
    HWND other =
        CreateWindow("TestWindow", "Other", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                     CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    SetTimer(other, 1, 60000, nullptr);
    FireTimer(other, 1);
    PostMessage(other, FirstPosted, 0, 0);
    received.clear();
    EXPECT_TRUE(DestroyWindow(other));
    EXPECT_EQ(ReceivedCodes(), std::vector<UINT>{WM_DESTROY});
    RunUntilIdle();
    EXPECT_EQ(ReceivedCodes(), std::vector<UINT>{WM_DESTROY});
    EXPECT_EQ(SendMessage(other, Sent, 0, 0), 0);
    EXPECT_FALSE(PostMessage(other, Sent, 0, 0));
}

// Another program rewrites the profile while a message is handled: that message goes on with
// what it read, and the next message sees the new file.
TEST_F(LoopTest, EachDispatchedMessageLooksAtTheProfileOnce) {
    TemporaryConfigHome config;
    config.WriteProfile("[S]\nk=old\n");
    std::vector<std::string> seen;
    const auto readKey = [&seen] {
        char value[16] = "";
        GetPrivateProfileString("S", "k", "", value, sizeof value, kProfileFile);
        seen.emplace_back(value);
    };
    onMessage = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message == FirstPosted) {
            readKey();
            const std::string next = config.Path() + "/next";
            std::ofstream(next, std::ios::binary) << "[S]\nk=new\n";
            std::filesystem::rename(next, ProfilePathIn(config.Path()));
            readKey();
        } else if (message == SecondPosted) {
            readKey();
        }
        return false;
    };
    PostMessage(window, FirstPosted, 0, 0);
    PostMessage(window, SecondPosted, 0, 0);
    RunUntilIdle();
    onMessage = nullptr;
    EXPECT_EQ(seen, (std::vector<std::string>{"old", "old", "new"}));
}

}  // namespace
