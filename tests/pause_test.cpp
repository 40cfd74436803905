// Pause: the timer and the sound stand still, the picture waits under the panel, and
// nothing of the game changes until it goes on.
#include <gtest/gtest.h>

#include "program/program.h"
#include "tests/support/fake_host.h"

namespace quorvel::testing {
namespace {

using Log = std::vector<std::string>;

class PauseTest : public ::testing::Test {
  protected:
    FakeHost host;
    Program program;
    void SetUp() override {
        program.onCreate(host);
        program.onPaint(host);
        host.clearLog();
    }
    Game& game() { return *program.game; }
    const Canvas& screen() { return *program.game->backBuffer; }
    // Virtual time passes to `ms`, with every tick of the timer the program set.
    void runTo(std::int64_t ms) {
        while (host.timer && dueAt_ + *host.timer <= ms) {
            host.clock = dueAt_ += *host.timer;
            call([&] { program.onTimer(host); });
        }
        host.clock = ms;
    }
    void key(Key pressed) {
        call([&] { program.onKey(host, pressed); });
    }
    // A handler and the paint it asks for; a timer set meanwhile counts from now.
    template <typename Handler> void call(Handler handler) {
        const std::size_t from = host.log.size();
        handler();
        program.onPaint(host);
        for (std::size_t k = from; k < host.log.size(); ++k)
            if (host.log[k].rfind("set-timer", 0) == 0)
                dueAt_ = host.clock;
    }
    std::int64_t dueAt_ = 0;
};

TEST_F(PauseTest, KeepsTheRestOfThePeriodAndCoversThePicture) {
    runTo(300);
    const Canvas before = screen();
    key(Key::P);
    EXPECT_TRUE(program.paused());
    EXPECT_EQ(host.log, (Log{"kill-timer", "stop-sound", "invalidate", "present"}));
    // The whole picture is under the panel: no cell of the board shows.
    const Point cell = posBoard(0, 0);
    EXPECT_EQ(screen().at(cell.x + 10, cell.y + 10), screen().at(2, 2));
    EXPECT_NE(screen().pixels, before.pixels);

    // A tick that still arrives, and every key but P, change nothing.
    host.clearLog();
    program.onTimer(host);
    for (Key other : {Key::Right, Key::Space, Key::BackSpace, Key::F})
        program.onKey(host, other);
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(game().countdown, COUNTDOWN_START);

    host.clock = 5300;
    key(Key::P);
    EXPECT_FALSE(program.paused());
    EXPECT_EQ(host.log, (Log{"set-timer 700", "invalidate", "present"}));
    EXPECT_EQ(screen().pixels, before.pixels);
    // The first tick after the rest of the second, the next a whole period later.
    host.clearLog();
    runTo(5999);
    EXPECT_EQ(game().countdown, COUNTDOWN_START);
    runTo(6000);
    EXPECT_EQ(game().countdown, COUNTDOWN_START - 1);
    EXPECT_EQ(host.log.front(), "set-timer 1000");
    runTo(7000);
    EXPECT_EQ(game().countdown, COUNTDOWN_START - 2);
}

TEST_F(PauseTest, APauseBeforeTheFirstTickAfterAnotherKeepsItsRestAndThePeriod) {
    runTo(300);
    key(Key::P);
    host.clock = 5300;
    key(Key::P);
    runTo(5400);
    key(Key::P);
    host.clock = 9000;
    host.clearLog();
    key(Key::P);
    EXPECT_EQ(host.log.front(), "set-timer 600");
    runTo(9600);
    EXPECT_EQ(game().countdown, COUNTDOWN_START - 1);
    EXPECT_EQ(host.timer, 1000);
}

TEST_F(PauseTest, TheFlowsLoopStopsAndStartsAgain) {
    runTo(11000);
    ASSERT_LT(game().countdown, 0);
    host.clearLog();
    key(Key::P);
    EXPECT_EQ(host.count("stop-sound"), 1);
    host.clearLog();
    key(Key::P);
    EXPECT_EQ(host.count("sound 132 loop"), 1);
}

TEST_F(PauseTest, APressGoesOnAndLaysNothing) {
    key(Key::P);
    const std::vector<CellCode> cells = game().cells;
    const std::int32_t next = game().queue[0];
    const Point at = posBoard(0, 0);
    program.onLeftButtonDown(host, at.x + 5, at.y + 5);
    EXPECT_FALSE(program.paused());
    EXPECT_EQ(game().cells, cells);
    EXPECT_EQ(game().queue[0], next);
}

TEST_F(PauseTest, HidingPausesUntilShownButAKeyPauseOutlastsIt) {
    program.onWindowHidden(host, true);
    EXPECT_TRUE(program.paused());
    program.onWindowHidden(host, false);
    EXPECT_FALSE(program.paused());

    key(Key::P);
    program.onWindowHidden(host, true);
    program.onWindowHidden(host, false);
    EXPECT_TRUE(program.paused());
    program.onWindowHidden(host, true);
    key(Key::P);
    EXPECT_TRUE(program.paused()); // still hidden
    program.onWindowHidden(host, false);
    EXPECT_FALSE(program.paused());
}

TEST_F(PauseTest, ADialogPausesUntilClosedAndEachReasonHoldsItsOwn) {
    // Each row: what happens, and whether the game is paused afterwards.
    struct Step {
        const char* what;
        bool paused;
    };
    const auto act = [&](std::string_view what) {
        if (what == "dialog")
            program.onDialogShown(host, true);
        else if (what == "closed")
            program.onDialogShown(host, false);
        else if (what == "hidden")
            program.onWindowHidden(host, true);
        else if (what == "shown")
            program.onWindowHidden(host, false);
        else
            key(Key::P);
    };
    const Step steps[] = {
        {"dialog", true},
        {"closed", false}, // alone
        {"P", true},
        {"dialog", true},
        {"closed", true}, // P outlasts it
        {"P", false},
        {"dialog", true},
        {"hidden", true}, // and hiding under it
        {"shown", true},
        {"closed", false},
        {"hidden", true},
        {"dialog", true},
        {"closed", true},
        {"shown", false},
        // P under a dialog alone goes on, as the panel says; the dialog's close then changes
        // nothing.
        {"dialog", true},
        {"P", false},
        {"closed", false},
    };
    for (const Step& step : steps) {
        act(step.what);
        EXPECT_EQ(program.paused(), step.paused) << step.what;
    }
    // A press on the panel goes on whatever holds it, and the dialog's close changes nothing.
    program.onDialogShown(host, true);
    program.onLeftButtonDown(host, 5, 5);
    EXPECT_FALSE(program.paused());
    program.onDialogShown(host, false);
    EXPECT_FALSE(program.paused());
}

TEST_F(PauseTest, NewGameAndTheOptionsEndIt) {
    for (int command : {IDM_NEW, IDM_NORMAL, IDM_HARD, IDM_SOUND_OFF}) {
        key(Key::P);
        ASSERT_TRUE(program.paused());
        program.onCommand(host, command);
        EXPECT_FALSE(program.paused()) << command;
        EXPECT_TRUE(host.timer) << command;
    }
    // The other commands leave it.
    key(Key::P);
    for (int command : {IDM_HIGHSCORE, IDM_ABOUT})
        program.onCommand(host, command);
    EXPECT_TRUE(program.paused());
}

TEST_F(PauseTest, NothingToPauseWithoutARunningTimer) {
    game().overState = ScoresDone;
    host.clearLog();
    program.onKey(host, Key::P);
    program.onWindowHidden(host, true);
    EXPECT_FALSE(program.paused());
    EXPECT_TRUE(host.log.empty());
    // Nor does an earlier refusal stick: once the game runs again, P pauses.
    program.onWindowHidden(host, false);
    program.onCommand(host, IDM_NEW);
    key(Key::P);
    EXPECT_TRUE(program.paused());
}

} // namespace
} // namespace quorvel::testing
