// The Game record: the generator, the board geometry and the opening of a new game.
#include "tests/support/game_fixture.h"

namespace quorvel::testing {
namespace {

TEST(Random, FirstDrawsAfterSeedingOne) {
    seedRandom(1);
    for (int expected : {41, 18467, 6334, 26500, 19169, 15724})
        EXPECT_EQ(nextRandom(), expected);
}

struct GeometryCase {
    Size client;
    int columns, rows;
};

TEST(Geometry, BoardSizeFollowsTheClientArea) {
    for (GeometryCase c : {GeometryCase{{484, 196}, 18, 9}, GeometryCase{{165, 70}, 3, 3},
                           GeometryCase{{184, 89}, 3, 3}, GeometryCase{{185, 90}, 4, 4},
                           GeometryCase{{1000, 700}, 44, 34}}) {
        FakeHost host;
        host.client = c.client;
        Game game(host);
        game.startNewGame(host);
        EXPECT_EQ(game.columns, c.columns);
        EXPECT_EQ(game.rows, c.rows);
        EXPECT_EQ(game.cells.size(), static_cast<std::size_t>(c.columns * c.rows));
        EXPECT_EQ(game.backBuffer->width, c.client.width);
        EXPECT_EQ(game.backBuffer->height, c.client.height);
    }
}

TEST_F(GameFixture, CellIndexAndPosition) {
    EXPECT_EQ(game->cellIndex(3, 2), 39);
    EXPECT_EQ(posBoard(3, 2).x, 160);
    EXPECT_EQ(posBoard(3, 2).y, 45);
}

TEST_F(GameFixture, NewGameOpening) {
    host.calendar = 12345;
    currentDifficulty = IDM_EASY;
    game->difficulty = IDM_EASY;
    host.clearLog();
    game->startNewGame(host);

    // Exactly six draws: direction, column, row and the three queue pieces.
    seedRandom(12345);
    const int d = nextRandom() % 13 % 4;
    const int c = nextRandom() % 4093 % 16 + 1;
    const int r = nextRandom() % 4093 % 7 + 1;
    int q[3];
    for (int& piece : q)
        piece = nextRandom() % 4093 % 7;
    seedRandom(12345);
    for (int k = 0; k < 6; ++k)
        nextRandom();
    const std::uint32_t afterSix = randomState();
    game->startNewGame(host);
    EXPECT_EQ(randomState(), afterSix);

    EXPECT_EQ(game->flowDir, d);
    EXPECT_EQ(game->flowCol, c);
    EXPECT_EQ(game->flowRow, r);
    EXPECT_EQ(game->flowOffset, (d == Down || d == Right) ? 14 : 5);
    EXPECT_EQ(game->queue, (std::array<std::int32_t, 3>{q[0], q[1], q[2]}));
    for (int col = 0; col < game->columns; ++col)
        for (int row = 0; row < game->rows; ++row) {
            const bool valve = col == c && row == r;
            EXPECT_EQ(cell(col, row), valve ? CELL_START + d : CELL_EMPTY);
            EXPECT_EQ(isLocked(col, row), valve);
        }
    EXPECT_EQ(game->countdown, 10);
    EXPECT_EQ(game->overState, Playing);
    EXPECT_EQ(game->score, 0u);
    EXPECT_EQ(game->tickInterval, 500);
    EXPECT_EQ(host.log, (std::vector<std::string>{"stop-sound", "set-timer 1000", "stop-sound",
                                                  "set-timer 1000"}));
}

TEST(NewGame, ValveNeverTouchesTheEdge) {
    FakeHost host;
    Game game(host);
    for (std::uint32_t t = 0; t < 3000; t += 7) {
        host.calendar = t * 2654435761u;
        game.startNewGame(host);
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
        currentDifficulty = difficulty;
        Game game(host);
        game.startNewGame(host);
        EXPECT_EQ(game.tickInterval, interval);
    }
}

TEST(NewGame, OpeningScreenShowsTheSprites) {
    FakeHost host;
    Game game(host);
    game.startNewGame(host);
    ASSERT_TRUE(game.sheetBitmap) << "the embedded sheet did not decode";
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
    EXPECT_TRUE(shows(SPR_BACKGROUND, 460, 180, 20, 16));
}

TEST(Game, DestroyedBeforeItsFirstPaint) {
    FakeHost host;
    auto game = std::make_unique<Game>(host);
    game.reset();
    SUCCEED();
}

TEST(Drawing, SpritesAreClippedAtTheEdges) {
    FakeHost host;
    host.client = {200, 100};
    Game game(host);
    game.startNewGame(host);
    for (auto [x, y] : {std::pair{-10, -10}, {190, 90}, {-100, 0}, {1000, 1000}, {-30000, 5}})
        game.drawSprite(SPR_LOGO, x, y);
    game.plotFlowPixel(-1, 0);
    game.plotFlowPixel(200, 0);
    game.plotFlowPixel(5, 100);
    game.plotFlowPixel(199, 99);
    EXPECT_EQ(game.backBuffer->at(199, 99), FLOW_COLOUR);
}

} // namespace
} // namespace quorvel::testing
