// Player presses: the hit areas at their exact bounds, the costs and the Hard refusals.
#include "tests/support/game_fixture.h"

namespace quorvel::testing {
namespace {

// Sends left clicks at client pixels to a game with a valve at cell (8, 4) and checks the state,
// the score and the host calls that follow. Refused presses go through expectIgnored, which
// compares a snapshot from before the click with one from after it. Board cells are 20 pixels wide
// and high from (100, 5), so a press at (145, 50) lands in cell (2, 2).
class ActionsTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        placeValve(8, 4, Down);
    }
    // Everything a press can change, to show that a refused press changed nothing.
    struct Snapshot {
        std::vector<CellCode> cells;
        std::vector<std::uint8_t> locked;
        std::array<std::int32_t, 3> queue;
        std::uint32_t score;
        std::uint8_t finishRequested;
        std::vector<Pixel> pixels;
        std::uint32_t random;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const {
        return {game->cells, game->locked,          game->queue,
                game->score, game->finishRequested, game->backBuffer->pixels,
                random.state};
    }
    void expectIgnored(int x, int y) {
        const Snapshot before = snapshot();
        // Emptied so that the check below sees this press alone: a refused press may not even ask
        // for a repaint or touch the timer.
        host.clearLog();
        game->onLeftClick(host, x, y);
        EXPECT_TRUE(snapshot() == before) << "press at " << x << "," << y;
        EXPECT_TRUE(host.log.empty()) << "press at " << x << "," << y;
    }
};

TEST_F(ActionsTest, FinishAreaBoundsOnceArmed) {
    game->finishArmed = 1;
    // Each point is one pixel outside the area on one side, which spans x 35..76 and y 127..143.
    for (auto [x, y] : {std::pair{77, 143}, {76, 144}, {34, 127}, {35, 126}})
        expectIgnored(x, y);
    for (auto [x, y] : {std::pair{35, 127}, {76, 143}}) {
        // Cleared for each corner, or the first press would make the second pass.
        game->finishRequested = 0;
        host.clearLog();
        game->onLeftClick(host, x, y);
        EXPECT_EQ(game->finishRequested, 1);
        EXPECT_EQ(host.log, (std::vector<std::string>{"kill-timer", "set-timer 0", "invalidate"}));
    }
    // Stops the test here when no sheet is loaded, since the next check dereferences it.
    ASSERT_TRUE(game->sheetBitmap);
    EXPECT_EQ(pixel(POS_FINISH.x, POS_FINISH.y),
              game->sheetBitmap->at(SPR_FINISH_PRESSED.x, SPR_FINISH_PRESSED.y));
}

TEST_F(ActionsTest, FinishAreaIsDeadBeforeTheCountdownEnds) {
    game->finishArmed = 0;
    // Both points lie inside the area that works once armed, so only finishArmed can cause the
    // refusal.
    expectIgnored(50, 135);
    expectIgnored(76, 143);
}

TEST_F(ActionsTest, DiscardCostsTenAndShiftsTheQueue) {
    struct Case {
        std::uint32_t before, after;
    };
    // The cost stops at zero: a score of 0 stays 0 and does not wrap round as an unsigned
    // subtraction would.
    for (Case c : {Case{10, 0}, Case{11, 1}, Case{0, 0}, Case{500, 490}}) {
        game->score = c.before;
        const auto queue = game->queue;
        game->onLeftClick(host, 80, 90);
        EXPECT_EQ(game->score, c.after);
        EXPECT_EQ(game->queue[0], queue[1]);
        EXPECT_EQ(game->queue[1], queue[2]);
    }
}

TEST_F(ActionsTest, DiscardBoxBounds) {
    for (auto [x, y] : {std::pair{70, 77}, {96, 103}, {93, 90}}) {
        // The random state shows that the press was taken; the score would not, as it stays put
        // when already 0.
        const std::uint32_t before = random.state;
        game->onLeftClick(host, x, y);
        EXPECT_NE(random.state, before) << x << "," << y;
    }
    // x 67..69 is slot 0's frame but not the box; 97 and 104 lie just outside it.
    for (auto [x, y] : {std::pair{67, 90}, {69, 90}, {97, 90}, {80, 76}, {80, 104}})
        expectIgnored(x, y);
}

TEST_F(ActionsTest, HardRefusesDiscardAndReplace) {
    newGame(IDM_HARD);
    placeValve(8, 4, Down);
    // With 100 points in hand, a cost wrongly charged would show in the snapshot.
    game->score = 100;
    expectIgnored(80, 90);
    set(2, 2, PIECE_CROSS);
    expectIgnored(100 + 45, 5 + 45);
    EXPECT_EQ(cell(2, 2), PIECE_CROSS);
}

TEST_F(ActionsTest, LayingReplacingAndTheirCosts) {
    struct Case {
        CellCode before;
        std::uint32_t score, after;
    };
    // Laying on an empty cell is free and replacing costs 20, again stopping at zero: 25 leaves 5,
    // and 0 stays 0.
    for (Case c : {Case{CELL_EMPTY, 50, 50}, Case{PIECE_VERTICAL, 20, 0},
                   Case{PIECE_VERTICAL, 25, 5}, Case{PIECE_CROSS, 0, 0}}) {
        set(2, 2, c.before);
        game->score = c.score;
        // Read before the press, which moves the queue on.
        const int next = game->queue[0];
        host.clearLog();
        game->onLeftClick(host, 100 + 40, 5 + 40);
        EXPECT_EQ(cell(2, 2), next);
        EXPECT_FALSE(isLocked(2, 2));
        EXPECT_EQ(game->score, c.after);
        EXPECT_EQ(host.log, std::vector<std::string>{"invalidate"});
    }
}

TEST_F(ActionsTest, LockedCellsIgnoreEveryPress) {
    set(3, 3, CELL_STOP);
    game->locked[game->cellIndex(3, 3)] = 1;
    set(4, 3, PIECE_VERTICAL);
    game->locked[game->cellIndex(4, 3)] = 1;
    for (auto [c, r] : {std::pair{8, 4}, {3, 3}, {4, 3}})
        expectIgnored(100 + 20 * c + 10, 5 + 20 * r + 10);
}

TEST_F(ActionsTest, BoardBoundsAtTheLastPixel) {
    // Both are one past the last board pixel; 18 columns and 9 rows would give 460 and 185.
    const int right = 100 + 20 * game->columns, bottom = 5 + 20 * game->rows;
    game->onLeftClick(host, right - 1, bottom - 1);
    EXPECT_NE(cell(game->columns - 1, game->rows - 1), CELL_EMPTY);
    game->onLeftClick(host, 100, 5);
    EXPECT_NE(cell(0, 0), CELL_EMPTY);
    // 99 and 4 need a check before any division: (99 - 100) / 20 truncates to 0 and would pass for
    // column 0. The last two pairs are the extremes of a signed 16-bit coordinate.
    for (auto [x, y] : {std::pair{right, 50},
                        {150, bottom},
                        {99, 50},
                        {150, 4},
                        {-1, -1},
                        {-32768, 32767},
                        {32767, -32768}})
        expectIgnored(x, y);
}

TEST_F(ActionsTest, BuildingOnAnItemAppliesItEvenInHard) {
    newGame(IDM_HARD);
    placeValve(8, 4, Down);
    set(2, 2, ITEM_DOUBLE);
    game->score = 300;
    const int next = game->queue[0];
    game->onLeftClick(host, 145, 50);
    // Exactly twice 300, so building on the item carries no replacement cost.
    EXPECT_EQ(game->score, 600u);
    EXPECT_EQ(cell(2, 2), next);
    EXPECT_FALSE(isLocked(2, 2));
}

TEST_F(ActionsTest, NoPressActsOnceTheGameIsOver) {
    // Armed so that the press at (50, 135) is refused for the game being over and not for an
    // unfinished countdown.
    game->finishArmed = 1;
    for (GameOverState state : {FlowStopped, Announced, ScoresDone}) {
        game->overState = state;
        for (auto [x, y] : {std::pair{50, 135}, {80, 90}, {145, 50}})
            expectIgnored(x, y);
    }
}

TEST_F(ActionsTest, PressesNeverRedrawTheScore) {
    game->score = 500;
    set(2, 2, PIECE_VERTICAL);
    // A copy, as the presses draw into the same back buffer. They cost 20 and 10, so the score
    // does change while the pixels compared below must not.
    const Canvas before = *game->backBuffer;
    game->onLeftClick(host, 145, 50);
    game->onLeftClick(host, 80, 90);
    for (int y = 163; y < 185; ++y)
        for (int x = 14; x < 94; ++x)
            ASSERT_EQ(pixel(x, y), before.at(x, y));
}

} // namespace
} // namespace quorvel::testing
