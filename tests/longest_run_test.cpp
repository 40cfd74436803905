// The benchmarks' longest pipe really is one pipe: every piece entered, every crossing twice.
#include <gtest/gtest.h>

#include "bench/longest_board.h"
#include "tests/support/fake_host.h"

namespace quorvel::testing {
namespace {

TEST(LongestRun, EveryCellOfThePathIsEnteredAndEveryCrossingTwice) {
    FakeHost host;
    Random random;
    Game game(host, random, IDM_NORMAL, IDM_SOUND_ON);
    game.startNewGame(host);
    bench::layLongestPath(game);
    int crossings = 0, pieces = 0;
    for (CellCode c : game.cells) {
        crossings += c == PIECE_CROSS;
        pieces += isPiece(c);
    }
    EXPECT_EQ(crossings, 105);
    int steps = 0;
    // The bound ends the loop should the flow never stop; the step counts below then fail instead
    // of the test hanging.
    while (game.overState == Playing && steps < 10000) {
        game.flowStep(host);
        ++steps;
    }
    // The valve takes 6 steps and each passage through a cell 20. Crossings are added again for
    // their second passage: 6 + 20 * (154 + 105) = 5186.
    EXPECT_EQ(steps, 6 + 20 * (pieces + crossings));
    EXPECT_EQ(steps, 5186);
    for (std::size_t i = 0; i < game.cells.size(); ++i) {
        if (isPiece(game.cells[i])) {
            EXPECT_EQ(game.locked[i], 1) << i;
        }
    }
    // Two points per step, 10372 in all, well under the score cap.
    EXPECT_EQ(game.score, 2u * 5186);
}

} // namespace
} // namespace quorvel::testing
