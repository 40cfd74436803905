// The paint: first game, the finish run's batches, and the order of the game-over sequence.
#include <algorithm>
#include <functional>
#include <utility>

#include "program/program.h"
#include "tests/support/game_fixture.h"

namespace quorvel::testing {
namespace {

using Log = std::vector<std::string>;

class PaintTest : public GameFixture {
  protected:
    // A flow of `left` steps: the valve's 6, and a straight piece's 20 when more are needed.
    void flowWithStepsLeft(int left) {
        placeValve(3, 2, Right);
        game->countdown = -1;
        game->finishArmed = 1;
        int total = 6;
        if (left > 6) {
            set(4, 2, PIECE_HORIZONTAL);
            total = 26;
        }
        steps(total - left);
        host.clearLog();
    }
    Log withoutSounds(const Log& log) {
        Log out;
        for (const std::string& e : log)
            if (e.rfind("sound", 0) != 0 && e != "stop-sound" && e.rfind("sleep", 0) != 0 &&
                e.rfind("box", 0) != 0)
                out.push_back(e);
        return out;
    }
};

TEST(FirstPaint, SetsUpTheFirstGameAndShowsIt) {
    FakeHost host;
    Random random;
    Game game(host, random, IDM_HARD, IDM_SOUND_ON);
    EXPECT_FALSE(game.backBuffer);
    EXPECT_EQ(game.difficulty, IDM_HARD);
    host.clearLog();
    game.paint(host);
    ASSERT_TRUE(game.backBuffer);
    EXPECT_EQ(host.log, (Log{"stop-sound", "set-timer 1000", "present"}));
    EXPECT_EQ(game.tickInterval, 100);
    EXPECT_EQ(game.countdown, 10);
}

TEST_F(PaintTest, FinishRunWithTwelveStepsLeft) {
    flowWithStepsLeft(12);
    game->onLeftClick(host, 50, 135);
    host.clearLog();
    game->paint(host);
    EXPECT_EQ(withoutSounds(host.log),
              (Log{"kill-timer", "present", "present", "present", "kill-timer", "present"}));
    EXPECT_EQ(game->finishRequested, 0);
    EXPECT_EQ(game->overState, Announced);
}

TEST_F(PaintTest, FinishRunShowsEachBatch) {
    flowWithStepsLeft(12);
    game->onLeftClick(host, 50, 135);
    host.keepPresented = true;
    game->paint(host);
    ASSERT_EQ(host.presented.size(), 4u);
    // Batch k ends after 5k steps: the head painted column 14 + 5k - 1 of the straight.
    const int firstX = 180; // cell (4, 2)
    for (int batch = 1; batch <= 2; ++batch) {
        const Canvas& shown = host.presented[batch];
        const int x = firstX + 8 + 5 * batch - 1;
        EXPECT_EQ(shown.at(x, 55), FLOW_COLOUR) << batch;
        EXPECT_NE(shown.at(x + 1, 55), FLOW_COLOUR) << batch;
    }
}

TEST_F(PaintTest, FinishRunWithOneStepLeft) {
    flowWithStepsLeft(1);
    game->onLeftClick(host, 50, 135);
    host.clearLog();
    game->paint(host);
    EXPECT_EQ(withoutSounds(host.log), (Log{"kill-timer", "present", "kill-timer", "present"}));
}

TEST_F(PaintTest, FinishRunTakesNoStepWhenTheFlowAlreadyStopped) {
    flowWithStepsLeft(1);
    game->onLeftClick(host, 50, 135);
    steps(1); // a tick stopped the flow before the paint
    const std::uint32_t score = game->score;
    host.clearLog();
    game->paint(host);
    EXPECT_EQ(game->score, score);
    EXPECT_EQ(withoutSounds(host.log), (Log{"kill-timer", "present"}));
}

TEST_F(PaintTest, GameOverSequenceOrder) {
    struct Case {
        int sound;
        bool overMissing;
        Log log;
    };
    for (const Case& c :
         {Case{IDM_SOUND_ON,
               false,
               {"present", "stop-sound", "sleep 500", "sound 133 sync", "box Game Over"}},
          Case{IDM_SOUND_OFF, false, {"present", "sleep 500", "box Game Over"}},
          Case{IDM_SOUND_ON, true, {"present", "stop-sound", "sleep 500", "box Game Over"}}}) {
        host.missingSounds = c.overMissing ? std::set<int>{IDW_OVER} : std::set<int>{};
        newGame(IDM_NORMAL, c.sound);
        flowWithStepsLeft(1);
        steps(1);
        host.clearLog();
        game->paint(host);
        EXPECT_EQ(host.log, c.log);
        EXPECT_EQ(host.boxTexts.back(), "Game Over.\n   Select [File]-[New] for new game.");
        EXPECT_EQ(game->overState, Announced);
        host.clearLog();
        game->paint(host); // later paints only copy
        EXPECT_EQ(host.log, Log{"present"});
    }
}

// Through the handlers: the high-score entry runs once per game, also when a paint arrives
// while the "Game Over" box is open.
class GameOverHandlersTest : public ::testing::Test {
  protected:
    FakeHost host;
    Program program;
    void SetUp() override {
        ASSERT_TRUE(program.onCreate(host));
        program.onPaint(host);
    }
    void endGameWithScore(std::uint32_t score) {
        Game& g = *program.game;
        g.score = score;
        g.overState = FlowStopped;
        host.clearLog();
    }
};

TEST_F(GameOverHandlersTest, HighScoreEntryAfterTheBox) {
    endGameWithScore(40);
    program.onPaint(host);
    EXPECT_EQ(program.game->overState, ScoresDone);
    EXPECT_EQ(host.count("dialog"), 1);
    EXPECT_EQ(host.count("box High Score"), 1);
    program.onPaint(host);
    EXPECT_EQ(host.count("dialog"), 1);
}

TEST_F(GameOverHandlersTest, NestedPaintUnderTheGameOverBox) {
    endGameWithScore(40);
    host.onBox = [this] { program.onPaint(host); };
    program.onPaint(host);
    EXPECT_EQ(host.count("box Game Over"), 1);
    EXPECT_EQ(host.count("dialog"), 1);
    EXPECT_EQ(program.game->overState, ScoresDone);
}

// The game is past the entry before the dialog opens: a paint under the dialog or under the
// table that follows enters nothing again.
TEST_F(GameOverHandlersTest, NestedPaintsUnderTheDialogAndTheTable) {
    struct PaintingHost : FakeHost {
        std::function<void()> paint; // once, under the first dialog
        std::optional<std::string> askName(const std::string& prefill) override {
            if (auto once = std::exchange(paint, nullptr))
                once();
            return FakeHost::askName(prefill);
        }
    };
    PaintingHost painting;
    Program run;
    ASSERT_TRUE(run.onCreate(painting));
    run.onPaint(painting);
    painting.paint = [&] { run.onPaint(painting); };
    // The first box is "Game Over"; the one after it, the table, gets a paint too.
    painting.onBox = [&] { painting.onBox = [&] { run.onPaint(painting); }; };
    run.game->score = 40;
    run.game->overState = FlowStopped;
    run.onPaint(painting);
    EXPECT_EQ(painting.count("dialog"), 1);
    EXPECT_EQ(painting.count("box High Score"), 1);
    EXPECT_EQ(painting.boxTexts.back(), " 1 :   40 : \n 2 :    0 : nobody\n 3 :    0 : nobody");
}

TEST_F(GameOverHandlersTest, ZeroNeverEntersTheTable) {
    endGameWithScore(0);
    program.onPaint(host);
    EXPECT_EQ(host.count("dialog"), 0);
    EXPECT_EQ(host.count("box High Score"), 0);
}

} // namespace
} // namespace quorvel::testing

namespace quorvel::testing {
namespace {

// Front ends copy only the touched rows: every row that changed since the last present
// must be marked, whatever drew into it.
TEST_F(PaintTest, EveryChangedRowIsTouchedUntilThePresent) {
    game->paint(host);
    for (int y = 0; y < game->backBuffer->height; ++y)
        ASSERT_FALSE(game->backBuffer->touched(y)) << y;
    Canvas shown = *game->backBuffer;
    auto expectChangedRowsTouched = [&](const char* what) {
        for (int y = 0; y < shown.height; ++y) {
            const bool changed =
                !std::equal(shown.row(y), shown.row(y) + shown.width, game->backBuffer->row(y));
            if (changed) {
                EXPECT_TRUE(game->backBuffer->touched(y)) << what << " row " << y;
            }
        }
        game->paint(host);
        shown = *game->backBuffer;
    };
    game->onLeftClick(host, 145, 50);
    expectChangedRowsTouched("a piece laid");
    game->onLeftClick(host, 80, 90);
    expectChangedRowsTouched("a discard");
    for (int k = 0; k < 11; ++k) {
        game->onTimerTick(host);
        expectChangedRowsTouched("a countdown tick");
    }
    game->spawnClock = SPAWN_THRESHOLD;
    game->onTimerTick(host);
    expectChangedRowsTouched("a flow step with a spawn");
}

} // namespace
} // namespace quorvel::testing
