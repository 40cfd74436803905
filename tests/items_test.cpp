// Bonus items: when the spawner places objects, what it places, and each item's effect.
#include <map>

#include "tests/support/game_fixture.h"

namespace quorvel::testing {
namespace {

class ItemsTest : public GameFixture {
  protected:
    // Counts obstacles as well as items, since the spawner places both; pieces and the valve stay
    // out of the count.
    int objectsOnBoard() const {
        int n = 0;
        for (CellCode c : game->cells)
            n += (c == CELL_STOP || isItem(c)) ? 1 : 0;
        return n;
    }
};

// The clock adds up milliseconds of tickInterval, not calls, so each pair multiplies to 30000: 500
// * 60, 200 * 150, 100 * 300.
TEST_F(ItemsTest, FirstObjectComesAfterThirtySecondsOfSteps) {
    for (auto [interval, stepsPerSpawn] : {std::pair{500, 60}, {200, 150}, {100, 300}}) {
        newGame(IDM_NORMAL);
        game->tickInterval = interval;
        for (int spawn = 1; spawn <= 2; ++spawn) {
            // Starts at 1 to stop one call short: at 500 ms, 59 calls reach 29500 and place
            // nothing, and the 60th places the object.
            for (int k = 1; k < stepsPerSpawn; ++k)
                game->maybeSpawnItem();
            EXPECT_EQ(objectsOnBoard(), spawn - 1) << interval;
            game->maybeSpawnItem();
            EXPECT_EQ(objectsOnBoard(), spawn) << interval;
            EXPECT_EQ(game->spawnClock, 0);
        }
    }
}

// 29900 + 200 makes 30100; the clock goes back to 0 rather than carrying the extra 100 into the
// next wait.
TEST_F(ItemsTest, ExcessOverTheThresholdIsDropped) {
    game->spawnClock = 29900;
    game->tickInterval = 200;
    game->maybeSpawnItem();
    EXPECT_EQ(game->spawnClock, 0);
    EXPECT_EQ(objectsOnBoard(), 1);
}

// Replays the generator to count the draws a spawn made.
int drawsBetween(std::uint32_t from, std::uint32_t to) {
    for (int n = 0; n < 100000; ++n) {
        if (from == to)
            return n;
        from = from * 214013u + 2531011u;
    }
    return -1;
}

TEST_F(ItemsTest, AFullBoardGetsColumnsTimesRowsAttempts) {
    for (CellCode& c : game->cells)
        if (c == CELL_EMPTY)
            c = PIECE_CROSS;
    // One below the threshold, so the interval added by a single call is enough to trigger the
    // spawn.
    game->spawnClock = SPAWN_THRESHOLD - 1;
    const std::uint32_t before = random.state;
    game->maybeSpawnItem();
    // Each failed attempt draws a column and a row, hence the factor 2. No kind is drawn when no
    // cell was found, and the clock restarts all the same.
    EXPECT_EQ(drawsBetween(before, random.state), 2 * game->columns * game->rows);
    EXPECT_EQ(game->spawnClock, 0);
}

TEST_F(ItemsTest, SpawnPlacesTheKindOfItsDrawAndLocksOnlyObstacles) {
    // The opening (calendar 0) puts the valve at (11, 4). Each seed's draws: column, row,
    // again while the cell is taken, then the kind.
    struct Case {
        std::uint32_t seed;
        int col, row;
        CellCode kind;
        // Pins the number of draws too: three when the first cell is free, five for seed 113,
        // which needs a second column and row.
        std::uint32_t stateAfter;
    };
    const Case cases[] = {
        {1, 5, 7, ITEM_PAUSE, 415139642u},      {2, 9, 7, ITEM_SLOWER, 1585885983u},
        {3, 12, 7, CELL_STOP, 2756632324u},     {10, 17, 5, ITEM_FASTER, 2361922119u},
        {18, 7, 3, ITEM_DOUBLE, 3137958255u},   {34, 5, 6, ITEM_HALVE, 395063231u},
        {113, 15, 2, ITEM_DOUBLE, 1803695412u}, // its first draw hits the valve
    };
    for (const Case& c : cases) {
        newGame(IDM_NORMAL);
        ASSERT_EQ(cell(11, 4), CELL_START + game->flowDir);
        // Seeded after newGame, so that no draw made while setting up can shift the sequence.
        random.seedRandom(c.seed);
        game->spawnClock = SPAWN_THRESHOLD;
        game->maybeSpawnItem();
        EXPECT_EQ(cell(c.col, c.row), c.kind) << c.seed;
        EXPECT_EQ(isLocked(c.col, c.row), c.kind == CELL_STOP) << c.seed;
        EXPECT_EQ(random.state, c.stateAfter) << c.seed;
        int placed = 0;
        // The valve's code is CELL_START plus its direction, so the upper bound leaves it out and
        // only the spawned object counts.
        for (CellCode code : game->cells)
            placed += code != CELL_EMPTY && code < CELL_START;
        EXPECT_EQ(placed, 1) << c.seed;
    }
}

// Each item works on the interval the previous one left. Halving is integer division with a floor
// of 20 (125, 62, 31, then 15 raised to 20); doubling stops at 1000.
TEST_F(ItemsTest, SpeedItemsHalveAndDoubleWithinLimits) {
    struct Case {
        CellCode item;
        int from;
        std::vector<int> then;
    };
    for (const Case& c :
         {Case{ITEM_FASTER, 500, {250, 125, 62, 31, 20, 20}},
          Case{ITEM_FASTER, 200, {100, 50, 25, 20}}, Case{ITEM_SLOWER, 500, {1000, 1000}},
          Case{ITEM_SLOWER, 200, {400, 800, 1000}}}) {
        game->tickInterval = c.from;
        for (int expected : c.then) {
            game->applyItemEffect(host, c.item);
            EXPECT_EQ(game->tickInterval, expected) << c.item << " from " << c.from;
        }
    }
}

// Above zero the timer is still beating the countdown, so only tickInterval changes. From zero
// down the timer must be set again for the halved interval, 200 to 100, to take effect.
TEST_F(ItemsTest, SpeedItemsRestartTheTimerOnlyOnceTheCountdownShowsZeroOrLess) {
    struct Case {
        int countdown;
        std::vector<std::string> log;
    };
    for (const Case& c : {Case{5, {}}, Case{1, {}}, Case{0, {"kill-timer", "set-timer 100"}},
                          Case{-1, {"kill-timer", "set-timer 100"}}}) {
        game->tickInterval = 200;
        game->countdown = c.countdown;
        host.clearLog();
        game->applyItemEffect(host, ITEM_FASTER);
        EXPECT_EQ(host.log, c.log) << c.countdown;
    }
}

TEST_F(ItemsTest, PauseRestartsTheCountdownAndKeepsFinishLive) {
    game->countdown = -1;
    game->finishArmed = 1;
    game->applyItemEffect(host, ITEM_PAUSE);
    EXPECT_EQ(game->countdown, 10);
    EXPECT_EQ(game->finishArmed, 1);
    EXPECT_EQ(host.log, (std::vector<std::string>{"kill-timer", "set-timer 1000"}));
    game->countdown = 4; // taken again during the pause's own countdown
    game->applyItemEffect(host, ITEM_PAUSE);
    // Set back to 10, not added to the 4 that were left.
    EXPECT_EQ(game->countdown, 10);
}

TEST_F(ItemsTest, ScoreItemsShiftWithoutCapOrRedraw) {
    struct Case {
        CellCode item;
        std::uint32_t before, after;
    };
    for (Case c : {Case{ITEM_DOUBLE, 20000, 40000}, Case{ITEM_HALVE, 5, 2}, Case{ITEM_HALVE, 1, 0},
                   Case{ITEM_HALVE, 0, 0}, Case{ITEM_HALVE, 7, 3}}) {
        game->score = c.before;
        // A copy of the whole canvas, to show that the item changes the score without drawing it.
        const Canvas before = *game->backBuffer;
        game->applyItemEffect(host, c.item);
        EXPECT_EQ(game->score, c.after);
        EXPECT_EQ(game->backBuffer->pixels, before.pixels);
    }
    game->score = 20000;
    game->applyItemEffect(host, ITEM_DOUBLE);
    // The cap of 32767 belongs to scoreStep: the item leaves 40000 standing, and the next step
    // brings it down.
    game->scoreStep();
    EXPECT_EQ(game->score, 32767u);
}

} // namespace
} // namespace quorvel::testing
