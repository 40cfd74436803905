// The Game record: the generator, the board geometry and the opening of a new game.
#include "tests/support/game_fixture.h"

namespace quorvel::testing {
namespace {

// Checks the random generator, the board's measurements and the state and picture that a new game
// starts with. A Game is built on a fake host and a shared Random; building it only checks menus
// and loads sounds, and startNewGame then sizes the board, seeds the generator from the host's
// calendar, draws the valve and the queue, and starts the timer. Because the seed comes from the
// calendar, a fixed host.calendar makes the opening repeatable, and the tests compare it with
// written-out values.
TEST(Random, FirstDrawsAfterSeedingOne) {
    Random random;
    random.seedRandom(1);
    for (int expected : {41, 18467, 6334, 26500, 19169, 15724})
        EXPECT_EQ(random.nextRandom(), expected);
    // The upper half of the state is the last draw: 1030492215 shifted right by 16 is 15724.
    EXPECT_EQ(random.state, 1030492215u);
}

struct GeometryCase {
    Size client;
    int columns, rows;
};

TEST(Geometry, BoardSizeFollowsTheClientArea) {
    // The sizes fit (width - 105) / 20 and (height - 10) / 20, rounded down. A client of 184 by 89
    // is one pixel short both ways and gives 3 by 3, while 185 by 90 gives 4 by 4.
    for (GeometryCase c : {GeometryCase{{484, 196}, 18, 9}, GeometryCase{{165, 70}, 3, 3},
                           GeometryCase{{184, 89}, 3, 3}, GeometryCase{{185, 90}, 4, 4},
                           GeometryCase{{1000, 700}, 44, 34}}) {
        FakeHost host;
        host.client = c.client;
        Random random;
        Game game(host, random, IDM_NORMAL, IDM_SOUND_ON);
        game.startNewGame(host);
        EXPECT_EQ(game.columns, c.columns);
        EXPECT_EQ(game.rows, c.rows);
        EXPECT_EQ(game.cells.size(), static_cast<std::size_t>(c.columns * c.rows));
        // The picture covers the whole client area, with the strip at the right and bottom that is
        // too narrow for another cell.
        EXPECT_EQ(game.backBuffer->width, c.client.width);
        EXPECT_EQ(game.backBuffer->height, c.client.height);
    }
}

TEST_F(GameFixture, CellIndexAndPosition) {
    // Cells are stored row by row: 2 x 18 + 3 = 39. On the screen the board starts at (100, 5)
    // with cells of 20 pixels, so column 3 is at 160 and row 2 at 45.
    EXPECT_EQ(game->cellIndex(3, 2), 39);
    EXPECT_EQ(posBoard(3, 2).x, 160);
    EXPECT_EQ(posBoard(3, 2).y, 45);
}

TEST_F(GameFixture, NewGameOpening) {
    host.calendar = 12345;
    game->difficulty = IDM_EASY;
    // Drops what was logged earlier, so the log compared at the end holds only the two starts.
    host.clearLog();
    game->startNewGame(host);

    // Seeded with 12345, the six draws (direction, column, row, three queue pieces) are
    // 7584 19164 25795 22125 5828 23405.
    const FlowDir d = Right;
    const int c = 9, r = 6;
    const std::array<std::int32_t, 3> q = {PIECE_HORIZONTAL, PIECE_BOTTOM_LEFT, PIECE_VERTICAL};
    EXPECT_EQ(random.state, 3681394607u);
    game->startNewGame(host);
    EXPECT_EQ(random.state, 3681394607u) << "the generator is seeded anew at each game";

    EXPECT_EQ(game->flowDir, d);
    EXPECT_EQ(game->flowCol, c);
    EXPECT_EQ(game->flowRow, r);
    EXPECT_EQ(game->flowOffset, 14);
    EXPECT_EQ(game->queue, q);
    for (int col = 0; col < game->columns; ++col)
        for (int row = 0; row < game->rows; ++row) {
            // The valve is the only filled cell of a new board and also the only locked one.
            const bool valve = col == c && row == r;
            EXPECT_EQ(cell(col, row), valve ? CELL_START + d : CELL_EMPTY);
            EXPECT_EQ(isLocked(col, row), valve);
        }
    EXPECT_EQ(game->countdown, 10);
    EXPECT_EQ(game->overState, Playing);
    EXPECT_EQ(game->score, 0u);
    EXPECT_EQ(game->tickInterval, 500);
    // Each start stops the sound and then sets the timer to the countdown's 1000 ms; the tick
    // interval of 500 is only stored at this point.
    EXPECT_EQ(host.log, (std::vector<std::string>{"stop-sound", "set-timer 1000", "stop-sound",
                                                  "set-timer 1000"}));
}

TEST(NewGame, ValveNeverTouchesTheEdge) {
    FakeHost host;
    Random random;
    Game game(host, random, IDM_NORMAL, IDM_SOUND_ON);
    for (std::uint32_t t = 0; t < 3000; t += 7) {
        // The multiplier spreads the small, evenly spaced values over the 32-bit range, wrapping
        // as unsigned numbers do, so the 429 seeds are far from consecutive.
        host.calendar = t * 2654435761u;
        game.startNewGame(host);
        // On a board of 18 by 9 the outer ring is columns 0 and 17 and rows 0 and 8. Staying off
        // it leaves the valve a neighbouring cell on the board whichever way it faces.
        EXPECT_GE(game.flowCol, 1);
        EXPECT_LE(game.flowCol, 16);
        EXPECT_GE(game.flowRow, 1);
        EXPECT_LE(game.flowRow, 7);
    }
}

TEST(NewGame, TickIntervalByDifficulty) {
    for (auto [difficulty, interval] :
         {std::pair{IDM_EASY, 500}, {IDM_NORMAL, 200}, {IDM_HARD, 100}}) {
        FakeHost host;
        Random random;
        Game game(host, random, difficulty, IDM_SOUND_ON);
        game.startNewGame(host);
        EXPECT_EQ(game.tickInterval, interval);
    }
}

TEST(NewGame, OpeningScreenShowsTheSprites) {
    FakeHost host;
    Random random;
    Game game(host, random, IDM_NORMAL, IDM_SOUND_ON);
    game.startNewGame(host);
    ASSERT_TRUE(game.sheetBitmap) << "the embedded sheet did not decode";
    // Compares the top-left w by h pixels of a sprite with the picture at (x0, y0). The size may
    // be smaller than the sprite's, for parts covered by later drawing or cut off by the window's
    // edge.
    auto shows = [&](const SpriteRect& s, int x0, int y0, int w, int h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (game.backBuffer->at(x0 + x, y0 + y) != game.sheetBitmap->at(s.x + x, s.y + y))
                    return false;
        return true;
    };
    EXPECT_TRUE(shows(SPR_LOGO, 10, 5, 80, 60));
    EXPECT_TRUE(shows(SPR_SCORE_LABEL, 5, 145, 65, 18)); // its last rows lie under the digits
    EXPECT_TRUE(shows(SPR_DIGIT[0], 14, 163, 16, 22));
    EXPECT_TRUE(shows(SPR_EMPTY, 100, 5, 20, 20));
    EXPECT_TRUE(shows(SPR_QUEUE_LABEL[2], 22, 105, 11, 16));
    // The last background tile column starts at x 480 and shows 4 pixels.
    EXPECT_TRUE(shows(SPR_BACKGROUND, 480, 0, 4, 20));
    // The last row of tiles starts at y 180 and is cut to 16 pixels by the client height of 196.
    EXPECT_TRUE(shows(SPR_BACKGROUND, 460, 180, 20, 16));
}

TEST(Game, ItsConstructionOnlyChecksTheMenusAndLoadsTheSounds) {
    FakeHost host;
    host.missingSounds = {IDW_ZERO};
    Random random;
    Game game(host, random, IDM_HARD, IDM_SOUND_OFF);
    // The level and sound items are each set explicitly, the chosen ones to 1 and the others to 0,
    // so no earlier mark can remain.
    EXPECT_EQ(host.log, (std::vector<std::string>{"check 32774 0", "check 32775 0", "check 32776 1",
                                                  "check 32777 0", "check 32778 1"}));
    EXPECT_EQ(game.difficulty, IDM_HARD);
    EXPECT_EQ(game.soundSetting, IDM_SOUND_OFF);
    // A sound that cannot be loaded leaves just its own slot empty; it does not stop the rest from
    // loading.
    EXPECT_TRUE(game.sounds[WAVE_TICK] && game.sounds[WAVE_FLOW] && game.sounds[WAVE_OVER]);
    EXPECT_FALSE(game.sounds[WAVE_ZERO]);
    // No game is set up before the first paint: no picture, no board, no timer, no draw.
    EXPECT_FALSE(game.backBuffer);
    EXPECT_TRUE(game.cells.empty());
    // Before the first game the state is that of a finished one, not Playing.
    EXPECT_EQ(game.overState, ScoresDone);
    EXPECT_EQ(random.state, 1u);
}

TEST(Drawing, SpritesAreClippedAtTheEdges) {
    FakeHost host;
    host.client = {200, 100};
    Random random;
    Game game(host, random, IDM_NORMAL, IDM_SOUND_ON);
    game.startNewGame(host);
    // The logo hangs over the top left corner, then over the bottom right, and then lies wholly
    // outside at the left, the right and far to the left.
    for (auto [x, y] : {std::pair{-10, -10}, {190, 90}, {-100, 0}, {1000, 1000}, {-30000, 5}})
        game.drawSprite(SPR_LOGO, x, y);
    game.plotFlowPixel(-1, 0);
    game.plotFlowPixel(200, 0);
    game.plotFlowPixel(5, 100);
    // The last pixel inside the 200 by 100 picture, so clipping must not cut one too many.
    game.plotFlowPixel(199, 99);
    EXPECT_EQ(game.backBuffer->at(199, 99), FLOW_COLOUR);
}

} // namespace
} // namespace quorvel::testing
