// SPDX-License-Identifier: GPL-3.0-or-later
// Answering the window system while the program waits: the window is drawn, and no message,
// tick or Qt timer reaches the program until its loop runs again.

#include "platform/window/window_system_answer.h"

#include <QTimer>
#include <QWidget>

#include "platform/testing/test_seam.h"
#include "platform/window/window_record.h"
#include "tests/support/window_fixture.h"

namespace {

constexpr UINT Posted = 0x0401;

using WindowSystemAnswerTest = WindowFixture;

TEST_F(WindowSystemAnswerTest, DrawsTheWindowAndDeliversNothing) {
    ASSERT_EQ(SetTimer(window, 102, 60000, nullptr), 102);
    ASSERT_TRUE(FireTimer(window, 102));
    PostMessage(window, Posted, 0, 0);
    bool qtTimerRan = false;
    QTimer qtTimer;  // due at once: a timer of the dispatcher, not a posted call
    qtTimer.setSingleShot(true);
    QObject::connect(&qtTimer, &QTimer::timeout, [&qtTimerRan] { qtTimerRan = true; });
    qtTimer.start(0);
    QWidget* client = ClientWidgetOfWindow(window);
    client->window()->resize(520, 310);
    client->update();
    received.clear();
    window->needsPaint = false;

    for (int turn = 0; turn < 20; ++turn) {
        AnswerWindowSystem();
    }
    EXPECT_TRUE(received.empty()) << "the first message delivered: " << received.front().message;
    EXPECT_FALSE(qtTimerRan);
    EXPECT_EQ(client->window()->size(), QSize(520, 310));
    EXPECT_TRUE(window->needsPaint) << "Qt drew the window, and its WM_PAINT waits";

    RunUntilIdle();
    EXPECT_TRUE(qtTimerRan);
    EXPECT_FALSE(Received(Posted).empty());
    EXPECT_FALSE(Received(WM_TIMER).empty());
    EXPECT_FALSE(Received(WM_SIZE).empty());
    EXPECT_FALSE(Received(WM_PAINT).empty());
}

}  // namespace
