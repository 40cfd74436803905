// The pump's message order, as the desktop's and the page's hosts rely on it.
#include "program/pump.h"
#include "tests/support/fake_host.h"

#include <gtest/gtest.h>

namespace quorvel::testing {
namespace {

using Kind = WindowMessage::Kind;
using Log = std::vector<std::string>;

// Each test starts from a fresh host, program and pump on which only create() has run, so a test
// that needs the window painted asks for that itself.
class PumpTest : public ::testing::Test {
  protected:
    FakeHost host;
    Program program;
    // Declared after the two objects it is built from, since members are constructed in
    // declaration order and destroyed in reverse.
    Pump pump{program, host};
    void SetUp() override { pump.create(); }
};

TEST_F(PumpTest, TheFirstPaintComesAtOnceAndAHandlersRepaintBeforeItReturns) {
    host.clearLog();
    pump.showWindow();
    EXPECT_EQ(host.count("present"), 1);
    ASSERT_TRUE(program.game->backBuffer);
    host.clearLog();
    pump.deliver({Kind::Command, 0, 0, IDM_NEW});
    // Comparing the whole log pins the order too: "present" after "invalidate" shows the repaint
    // done inside deliver().
    EXPECT_EQ(host.log,
              (Log{"kill-timer", "stop-sound", "set-timer 1000", "invalidate", "present"}));
    EXPECT_FALSE(pump.repaintPending());
}

TEST_F(PumpTest, APendingRepaintGoesBeforeTheNextMessage) {
    pump.showWindow();
    pump.requestRepaint();
    host.clearLog();
    pump.deliver({Kind::Command, 0, 0, IDM_ABOUT});
    EXPECT_EQ(host.log, (Log{"present", "box Version"}));
}

TEST_F(PumpTest, ATickWhoseTimerThePendingPaintSetAnewIsDropped) {
    // The first paint sets the countdown's timer: a tick that was due before it is gone.
    pump.requestRepaint();
    // This tick only lets the pending paint run and leaves the countdown at COUNTDOWN_START; the
    // next one takes 1 off.
    pump.deliver({Kind::Timer});
    ASSERT_TRUE(program.game->backBuffer);
    EXPECT_EQ(program.game->countdown, COUNTDOWN_START);
    pump.deliver({Kind::Timer});
    EXPECT_EQ(program.game->countdown, COUNTDOWN_START - 1);
}

TEST_F(PumpTest, NothingIsDispatchedOnceQuitIsPosted) {
    pump.showWindow();
    // Quitting asks first, so a Yes is queued for its box.
    host.boxAnswers = {BoxAnswer::Yes};
    pump.deliver({Kind::Command, 0, 0, IDM_QUIT});
    ASSERT_TRUE(pump.quitPosted());
    host.clearLog();
    // A repaint left pending must not reach the host either, hence the empty log below.
    pump.requestRepaint();
    for (const WindowMessage& message :
         {WindowMessage{Kind::Timer}, WindowMessage{Kind::Paint},
          WindowMessage{Kind::LeftButton, 10, 10}, WindowMessage{Kind::Command, 0, 0, IDM_NEW}})
        pump.deliver(message);
    EXPECT_EQ(host.log, Log{});
    EXPECT_EQ(program.game->countdown, COUNTDOWN_START);
}

} // namespace
} // namespace quorvel::testing
