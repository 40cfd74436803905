// The flow advance: the worked example, turns, crossings, stops and the score cap.
#include <set>
#include <utility>

#include "tests/support/game_fixture.h"

namespace quorvel::testing {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Moves the liquid a counted number of steps over hand-built boards and checks the head's cell,
// offset and direction, the locks, the score and the exact pixels painted. A test places a valve
// and pieces, copies the back buffer, runs the steps, and compares the picture with the copy
// through changedBoardPixels, using rect and unite to spell out the expected area. The copy has to
// be taken after the pieces are drawn, or they would count as changes. A flow that has stopped
// stays stopped, so tests that reuse a game set overState back to Playing.
class FlowTest : public GameFixture {
  protected:
    // Pixels of the board area that differ from `before`; each must be the liquid's colour.
    PixelSet changedBoardPixels(const Canvas& before) {
        PixelSet changed;
        // The scan starts at x 100, the left edge of column 0, so the score digits that change
        // beside the board are not taken for liquid.
        for (int y = 0; y < before.height; ++y)
            for (int x = 100; x < before.width; ++x)
                if (before.at(x, y) != pixel(x, y)) {
                    EXPECT_EQ(pixel(x, y), FLOW_COLOUR) << x << "," << y;
                    changed.insert({x, y});
                }
        return changed;
    }
    // Both ends are included: rect(174, 179, 52, 57) is 6 by 6 pixels, 36 in all.
    static PixelSet rect(int x0, int x1, int y0, int y1) {
        PixelSet s;
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                s.insert({x, y});
        return s;
    }
    static PixelSet unite(std::initializer_list<PixelSet> parts) {
        PixelSet s;
        for (const PixelSet& p : parts)
            s.insert(p.begin(), p.end());
        return s;
    }
};

TEST_F(FlowTest, WorkedExampleStepByStep) {
    placeValve(3, 2, Right);
    set(4, 2, PIECE_HORIZONTAL);
    set(5, 2, PIECE_BOTTOM_LEFT);
    // Taken once the valve and pieces are in place, so only liquid can differ from it.
    const Canvas before = *game->backBuffer;

    // A valve facing Right starts at offset 14, so five steps bring the head to 19, the last
    // column of its cell, and the sixth crosses into the next. The next cell is locked on entry,
    // not before.
    steps(5);
    EXPECT_EQ(game->flowCol, 3);
    EXPECT_EQ(game->flowOffset, 19);
    EXPECT_FALSE(isLocked(4, 2));
    steps(1); // 6: leaves the valve
    EXPECT_EQ(game->flowCol, 4);
    EXPECT_EQ(game->flowOffset, 0);
    EXPECT_TRUE(isLocked(4, 2));
    steps(13); // 19 starts at 12 on a straight: no turn
    EXPECT_EQ(game->flowDir, Right);
    EXPECT_EQ(game->flowOffset, 13);
    steps(7); // 26
    EXPECT_EQ(game->flowCol, 5);
    EXPECT_EQ(game->flowOffset, 0);
    EXPECT_TRUE(isLocked(5, 2));
    // The elbow is entered at offset 0 and turns in its 13th step, which is 6 + 20 + 13 = 39 steps
    // from the start.
    steps(13); // 39 turns Down
    EXPECT_EQ(game->flowDir, Down);
    EXPECT_EQ(game->flowOffset, 13);
    steps(6); // 45
    EXPECT_EQ(game->overState, Playing);
    EXPECT_EQ(host.count("kill-timer"), 0);
    steps(1); // 46 meets the empty cell below
    EXPECT_EQ(game->overState, FlowStopped);
    EXPECT_EQ(game->flowRow, 3);
    EXPECT_EQ(game->flowOffset, 0);
    EXPECT_FALSE(isLocked(5, 3));
    EXPECT_EQ(host.log, std::vector<std::string>{"kill-timer"});
    // 46 steps at 2 points each on the normal level.
    EXPECT_EQ(game->score, 92u);

    // The areas follow the steps: 6 columns in the valve, 20 in the straight, 13 in the elbow
    // before the turn and 7 rows after it, 46 strips of 6 pixels. Nothing is painted in the empty
    // cell that stopped the flow.
    EXPECT_EQ(changedBoardPixels(before), unite({rect(174, 179, 52, 57), rect(180, 199, 52, 57),
                                                 rect(200, 212, 52, 57), rect(207, 212, 58, 64)}));
}

TEST_F(FlowTest, WorkedExampleGoesOnThroughAnOpenCell) {
    for (CellCode below : {PIECE_VERTICAL, PIECE_CROSS}) {
        // A fresh game clears the score, the locks and the liquid of the round before, so both
        // pieces are judged from the same start.
        newGame(IDM_NORMAL);
        placeValve(3, 2, Right);
        set(4, 2, PIECE_HORIZONTAL);
        set(5, 2, PIECE_BOTTOM_LEFT);
        set(5, 3, below);
        const Canvas before = *game->backBuffer;
        steps(46);
        EXPECT_TRUE(isLocked(5, 3));
        EXPECT_EQ(game->overState, Playing);
        steps(20);
        EXPECT_EQ(game->overState, FlowStopped) << below;
        // 46 steps to reach the added cell and 20 to cross it, at 2 points each, give 132.
        EXPECT_EQ(game->score, 132u);
        EXPECT_EQ(changedBoardPixels(before),
                  unite({rect(174, 179, 52, 57), rect(180, 199, 52, 57), rect(200, 212, 52, 57),
                         rect(207, 212, 58, 64), rect(207, 212, 65, 84)}));
    }
}

// `in` and `out` are directions of movement, not sides of the piece: liquid moving Left enters
// through the right opening. Offsets count from the left or top edge, and the pipe covers 7 to 12.
// After the turn the head goes on at 13 and climbs to 19 for Right and Down, or at 6 and falls to
// 0 for Left and Up, so 7 steps remain either way.
struct ElbowCase {
    CellCode piece;
    FlowDir in;
    FlowDir out;
    int turnOffset; // flowOffset right after the turn
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the one from the fixture.
class ElbowTest : public FlowTest, public ::testing::WithParamInterface<ElbowCase> {};

// A piece at (5, 4) entered moving `in`: the turn comes in its 13th step, and the cell is
// left in its 20th step toward the side of `out`.
TEST_P(ElbowTest, TurnsOnceAndLeavesThroughTheOtherOpening) {
    const ElbowCase c = GetParam();
    placeValve(1, 1, Down);
    set(5, 4, c.piece);
    // The head is put straight into the piece, so the counts below start at the cell's edge and
    // leave out the valve's six steps.
    enterCell(5, 4, c.in);
    steps(12);
    EXPECT_EQ(game->flowDir, c.in);
    steps(1);
    EXPECT_EQ(game->flowDir, c.out);
    EXPECT_EQ(game->flowOffset, c.turnOffset);
    steps(6);
    EXPECT_EQ(game->flowCol, 5);
    EXPECT_EQ(game->flowRow, 4);
    steps(1);
    EXPECT_EQ(game->flowCol, 5 + DIR_STEP[c.out].dCol);
    EXPECT_EQ(game->flowRow, 4 + DIR_STEP[c.out].dRow);
    EXPECT_EQ(game->overState, FlowStopped); // the next cell is empty
}

INSTANTIATE_TEST_SUITE_P(AllElbowsFromBothSides, ElbowTest,
                         ::testing::Values(ElbowCase{PIECE_TOP_RIGHT, Down, Right, 13},
                                           ElbowCase{PIECE_TOP_RIGHT, Left, Up, 6},
                                           ElbowCase{PIECE_TOP_LEFT, Down, Left, 6},
                                           ElbowCase{PIECE_TOP_LEFT, Right, Up, 6},
                                           ElbowCase{PIECE_BOTTOM_RIGHT, Up, Right, 13},
                                           ElbowCase{PIECE_BOTTOM_RIGHT, Left, Down, 13},
                                           ElbowCase{PIECE_BOTTOM_LEFT, Up, Left, 6},
                                           ElbowCase{PIECE_BOTTOM_LEFT, Right, Down, 13}));

TEST_F(FlowTest, TopRightEnteredFromAboveFillsExactlyItsInside) {
    placeValve(1, 1, Down);
    set(5, 4, PIECE_TOP_RIGHT);
    enterCell(5, 4, Down);
    const Canvas before = *game->backBuffer;
    steps(20);
    // Corner (200, 85): rows 0..12 at x 7..12, then columns 13..19 at y 7..12.
    EXPECT_EQ(changedBoardPixels(before), unite({rect(207, 212, 85, 97), rect(213, 219, 92, 97)}));
}

TEST_F(FlowTest, CrossingPassedBothWays) {
    placeValve(1, 1, Down);
    set(5, 4, PIECE_CROSS);
    Canvas before = *game->backBuffer;
    enterCell(5, 4, Right);
    steps(20);
    EXPECT_EQ(game->flowCol, 6);
    EXPECT_EQ(game->flowDir, Right);
    // Columns 4..15 lie under the vertical pipe.
    EXPECT_EQ(changedBoardPixels(before), unite({rect(200, 203, 92, 97), rect(216, 219, 92, 97)}));

    // The empty cell at (6, 4) ended the first pass. The second needs a running game and a new
    // copy of the picture, or the first pass's pixels would count again.
    game->overState = Playing;
    before = *game->backBuffer;
    enterCell(5, 4, Up);
    steps(20);
    EXPECT_EQ(game->flowRow, 3);
    EXPECT_EQ(game->flowDir, Up);
    EXPECT_EQ(changedBoardPixels(before), rect(207, 212, 85, 104));
}

TEST_F(FlowTest, StraightPiecesNeverTurn) {
    placeValve(1, 1, Down);
    set(5, 4, PIECE_VERTICAL);
    set(5, 5, PIECE_VERTICAL);
    enterCell(5, 4, Down);
    steps(20);
    EXPECT_EQ(game->flowRow, 5);
    EXPECT_EQ(game->flowDir, Down);
    EXPECT_TRUE(isLocked(5, 5));
}

// The starting offset depends on the direction: 14 up to 19 for Down and Right, 5 down to 0 for Up
// and Left, which is six steps in both cases.
struct ValveCase {
    FlowDir dir;
    int firstOffset;
    int dc, dr;
};

TEST_F(FlowTest, EachValveTakesSixStepsToLeave) {
    // The neighbours are written out rather than read from DIR_STEP, which this checks.
    for (ValveCase c : {ValveCase{Down, 14, 0, 1}, ValveCase{Right, 14, 1, 0},
                        ValveCase{Up, 5, 0, -1}, ValveCase{Left, 5, -1, 0}}) {
        placeValve(4, 4, c.dir);
        game->overState = Playing;
        EXPECT_EQ(game->flowOffset, c.firstOffset);
        steps(5);
        EXPECT_EQ(game->flowCol, 4);
        EXPECT_EQ(game->flowRow, 4);
        steps(1);
        EXPECT_EQ(game->flowCol, 4 + c.dc) << c.dir;
        EXPECT_EQ(game->flowRow, 4 + c.dr) << c.dir;
        EXPECT_EQ(game->overState, FlowStopped);
    }
}

TEST_F(FlowTest, EveryRefusingCellStopsTheFlowUntouched) {
    // Liquid moving Down needs an opening at the top. The last three pieces have none, and the
    // other codes are not pipes.
    const CellCode refusing[] = {CELL_EMPTY,         CELL_STOP,        ITEM_PAUSE,
                                 ITEM_FASTER,        ITEM_SLOWER,      ITEM_DOUBLE,
                                 ITEM_HALVE,         CELL_START + Up,  PIECE_HORIZONTAL,
                                 PIECE_BOTTOM_RIGHT, PIECE_BOTTOM_LEFT};
    for (CellCode code : refusing) {
        placeValve(4, 4, Down);
        game->overState = Playing;
        set(4, 5, code);
        const Canvas before = *game->backBuffer;
        // Six steps are the valve's own, so the flow ended at the border of the refusing cell.
        EXPECT_EQ(runToStop(), 6) << code;
        EXPECT_EQ(game->overState, FlowStopped);
        EXPECT_EQ(cell(4, 5), code);
        EXPECT_FALSE(isLocked(4, 5)) << code;
        // Nothing painted in the refused cell (corner 180, 105).
        for (const auto& [x, y] : changedBoardPixels(before))
            EXPECT_LT(y, 105);
    }
}

TEST_F(FlowTest, BoardEdgesStopTheFlowOutside) {
    // A valve beside each edge, a straight beyond it up to the edge.
    struct Case {
        int col, row;
        FlowDir dir;
        CellCode straight;
        int stopCol, stopRow; // where the head stops, off the board
    };
    const Case cases[] = {
        {1, 7, Down, PIECE_VERTICAL, 1, 9},
        {1, 1, Left, PIECE_HORIZONTAL, -1, 1},
        {16, 1, Right, PIECE_HORIZONTAL, 18, 1},
        {1, 1, Up, PIECE_VERTICAL, 1, -1},
    };
    for (const Case& c : cases) {
        placeValve(c.col, c.row, c.dir);
        game->overState = Playing;
        set(c.col + DIR_STEP[c.dir].dCol, c.row + DIR_STEP[c.dir].dRow, c.straight);
        // Six steps for the valve and 20 for the straight. The head is then left outside the
        // board, at column -1 or 18 or row -1 or 9, so flowCol and flowRow must not index the
        // cells after such a stop.
        EXPECT_EQ(runToStop(), 26) << c.dir;
        EXPECT_EQ(game->overState, FlowStopped);
        EXPECT_EQ(game->flowCol, c.stopCol) << c.dir;
        EXPECT_EQ(game->flowRow, c.stopRow) << c.dir;
    }
}

struct ScoreCase {
    int difficulty;
    std::uint32_t before;
    std::uint32_t after;
};

// A step is worth 1, 2 or 5 points by level, and an unknown level adds none. The cap applies to
// the sum: 32765 + 5 would be 32770 and becomes 32767, and a score already above the cap, such as
// 40000, is brought down to it.
TEST_F(FlowTest, StepPointsAndTheCap) {
    for (ScoreCase c :
         {ScoreCase{IDM_EASY, 0, 1}, ScoreCase{IDM_NORMAL, 0, 2}, ScoreCase{IDM_HARD, 0, 5},
          ScoreCase{IDM_HARD, 32765, 32767}, ScoreCase{IDM_HARD, 32767, 32767},
          ScoreCase{IDM_NORMAL, 40000, 32767}, ScoreCase{0, 7, 7}}) {
        game->difficulty = c.difficulty;
        game->score = c.before;
        game->scoreStep();
        EXPECT_EQ(game->score, c.after) << c.difficulty << " " << c.before;
    }
}

TEST_F(FlowTest, ScoreDigitsShowFiveDigitsWithLeadingZeros) {
    ASSERT_TRUE(game->sheetBitmap) << "the embedded sheet did not decode";
    game->score = 32765;
    game->difficulty = IDM_NORMAL;
    // The step both adds 2 points, giving 32767, and redraws the digits that are compared below.
    game->scoreStep();
    const int digits[5] = {3, 2, 7, 6, 7};
    for (int k = 0; k < 5; ++k) {
        const SpriteRect s = SPR_DIGIT[digits[k]];
        const Point at = posScoreDigit(k);
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                ASSERT_EQ(pixel(at.x + x, at.y + y), game->sheetBitmap->at(s.x + x, s.y + y));
    }
}

// The longest pipe bound: every flow ends within 6 + 20 x (pieces + crossings) steps.
TEST_F(FlowTest, ASnakeOfCrossingsEndsWithinItsBound) {
    placeValve(1, 1, Down);
    int pieces = 0, crosses = 0;
    for (int c = 0; c < game->columns; ++c)
        for (int r = 0; r < game->rows; ++r)
            if (cell(c, r) == CELL_EMPTY) {
                set(c, r, PIECE_CROSS);
                ++pieces;
                ++crosses;
            }
    const int n = runToStop();
    // A crossing may be passed twice, once each way, so it counts both as a piece and as a
    // crossing. Here the flow just runs down rows 2 to 8 and off the board, 6 + 7 x 20 = 146
    // steps.
    EXPECT_LE(n, 6 + 20 * (pieces + crosses));
    EXPECT_EQ(game->overState, FlowStopped);
}

} // namespace
} // namespace quorvel::testing
