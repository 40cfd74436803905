// Keyboard play: the board cursor as it is drawn, and each key the very press it stands for.
#include <gtest/gtest.h>

#include <functional>

#include "program/program.h"
#include "tests/support/fake_host.h"

namespace quorvel::testing {
namespace {

using Log = std::vector<std::string>;

// A started program: created, first paint done, the log cleared.
struct Started {
    FakeHost host;
    Program program;
    explicit Started(std::uint32_t calendar = 7) {
        host.calendar = calendar;
        program.onCreate(host);
        program.onPaint(host);
        host.clearLog();
    }
    Game& game() { return *program.game; }
    const Canvas& screen() { return *program.game->backBuffer; }
    void keys(std::initializer_list<Key> pressed) {
        for (Key key : pressed) {
            program.onKey(host, key);
            deliverPaint();
        }
    }
    void press(Point at) {
        program.onLeftButtonDown(host, at.x, at.y);
        deliverPaint();
    }
    void tick() {
        program.onTimer(host);
        deliverPaint();
    }
    // A repaint asked for comes before the next message, as on every platform.
    void deliverPaint() {
        if (!host.log.empty() && host.log.back() == "invalidate")
            program.onPaint(host);
    }
};

// The pixels of a cell's outer ring that show the cursor's colour.
int outlinePixels(const Canvas& screen, int col, int row) {
    const Point at = posBoard(col, row);
    int count = 0;
    for (int y = 0; y < CELL_SIZE; ++y)
        for (int x = 0; x < CELL_SIZE; ++x) {
            const bool ring = x == 0 || y == 0 || x == CELL_SIZE - 1 || y == CELL_SIZE - 1;
            count += ring && screen.at(at.x + x, at.y + y) == CURSOR_COLOUR;
        }
    return count;
}

int cursorColoured(const Canvas& screen) {
    return static_cast<int>(std::count(screen.pixels.begin(), screen.pixels.end(), CURSOR_COLOUR));
}

constexpr int RING = 4 * (CELL_SIZE - 1);

Point cellCentre(int col, int row) {
    const Point at = posBoard(col, row);
    return {at.x + CELL_SIZE / 2, at.y + CELL_SIZE / 2};
}

TEST(Cursor, HiddenUntilTheFirstArrowThenMovedByCellsStoppingAtTheEdges) {
    Started played;
    Started untouched;
    EXPECT_EQ(cursorColoured(played.screen()), 0);
    played.keys({Key::Left, Key::Up});
    EXPECT_EQ(played.host.log, (Log{"invalidate", "present"}));
    EXPECT_EQ(outlinePixels(played.screen(), 0, 0), RING);
    EXPECT_EQ(cursorColoured(played.screen()), RING);

    struct Walk {
        Key key;
        int times, col, row;
    };
    const Game& g = played.game();
    for (const Walk& walk :
         {Walk{Key::Right, 3, 3, 0}, Walk{Key::Down, 2, 3, 2},
          Walk{Key::Right, 40, g.columns - 1, 2}, Walk{Key::Down, 40, g.columns - 1, g.rows - 1},
          Walk{Key::Left, 40, 0, g.rows - 1}, Walk{Key::Up, 40, 0, 0}}) {
        for (int k = 0; k < walk.times; ++k)
            played.keys({walk.key});
        EXPECT_EQ(g.cursorCol, walk.col);
        EXPECT_EQ(g.cursorRow, walk.row);
        EXPECT_EQ(outlinePixels(played.screen(), walk.col, walk.row), RING);
        // Only one outline, and every cell it left is as it was.
        EXPECT_EQ(cursorColoured(played.screen()), RING);
    }
    // Hidden again by a press (which lays nothing in the panel), it leaves the picture as
    // a game without keys has it, and stays where it was.
    played.press({1, 1});
    EXPECT_FALSE(g.cursorShown);
    EXPECT_EQ(played.screen().pixels, untouched.screen().pixels);
    played.keys({Key::Right});
    EXPECT_EQ(g.cursorCol, 1);
    EXPECT_EQ(outlinePixels(played.screen(), 1, 0), RING);
}

TEST(Cursor, StaysOnTopOfWhatIsDrawnInItsCellAndLeavesItWhole) {
    // The same game laid by keys and by presses: only the outline may tell them apart, and
    // once it is gone nothing does, the liquid that ran under it included.
    Started byKeys;
    Started byPresses;
    Game& g = byKeys.game();
    // The cell the liquid enters from the valve, with the straight piece that takes it.
    const int col = g.flowCol + DIR_STEP[g.flowDir].dCol;
    const int row = g.flowRow + DIR_STEP[g.flowDir].dRow;
    const CellCode straight = DIR_STEP[g.flowDir].dCol == 0 ? PIECE_VERTICAL : PIECE_HORIZONTAL;
    for (Started* s : {&byKeys, &byPresses})
        s->game().queue[0] = straight;
    for (int k = 0; k < col; ++k)
        byKeys.keys({Key::Right});
    for (int k = 0; k < row; ++k)
        byKeys.keys({Key::Down});
    ASSERT_EQ(g.cursorCol, col);
    ASSERT_EQ(g.cursorRow, row);
    byKeys.keys({Key::Space});
    byPresses.press(cellCentre(col, row));
    for (int t = 0; t < 60 && g.overState == Playing; ++t) {
        byKeys.tick();
        byPresses.tick();
        EXPECT_EQ(outlinePixels(byKeys.screen(), col, row), RING);
    }
    EXPECT_EQ(g.cells, byPresses.game().cells);
    EXPECT_NE(g.overState, Playing);
    byKeys.press({1, 1});
    byPresses.press({1, 1});
    EXPECT_EQ(byKeys.screen().pixels, byPresses.screen().pixels);
}

TEST(Cursor, ANewGameKeepsItWhereItWas) {
    Started played;
    played.keys({Key::Right, Key::Down});
    played.program.onCommand(played.host, IDM_NEW);
    EXPECT_EQ(outlinePixels(played.screen(), 1, 1), RING);
    EXPECT_EQ(cursorColoured(played.screen()), RING);
}

// Each key against the press it stands for, in two programs alike but for it.
TEST(Keys, ActExactlyAsThePressesTheyStandFor) {
    struct Case {
        const char* what;
        int difficulty;
        // Before the action, in both programs: brings the game to the moment.
        std::function<void(Started&)> prepare;
        Key key;
        std::function<Point(const Game&)> press;
    };
    const auto onCursor = [](const Game& g) { return cellCentre(g.cursorCol, g.cursorRow); };
    const auto cursorTo = [](int col, int row) {
        return [col, row](Started& s) {
            s.game().cursorCol = col;
            s.game().cursorRow = row;
        };
    };
    const auto countdownOver = [](Started& s) {
        for (int k = 0; k <= COUNTDOWN_START; ++k)
            s.tick();
    };
    const Point slot{83, 90};
    const Point finish{55, 135};
    const Case cases[] = {
        {"lay on an empty cell", IDM_NORMAL, cursorTo(4, 2), Key::Space, onCursor},
        {"lay by Return", IDM_NORMAL, cursorTo(0, 0), Key::Return, onCursor},
        {"replace a piece", IDM_NORMAL,
         [](Started& s) {
             s.press(cellCentre(2, 2));
             s.game().cursorCol = s.game().cursorRow = 2;
         },
         Key::Space, onCursor},
        {"no replacing in Hard", IDM_HARD,
         [](Started& s) {
             s.press(cellCentre(2, 2));
             s.game().cursorCol = s.game().cursorRow = 2;
         },
         Key::Space, onCursor},
        {"the valve refuses", IDM_NORMAL,
         [](Started& s) {
             s.game().cursorCol = s.game().flowCol;
             s.game().cursorRow = s.game().flowRow;
         },
         Key::Space, onCursor},
        {"build on a stopwatch", IDM_NORMAL,
         [=](Started& s) {
             countdownOver(s);
             s.game().cells[0] = ITEM_PAUSE;
             s.game().cursorCol = s.game().cursorRow = 0;
         },
         Key::Space, onCursor},
        {"discard", IDM_NORMAL, nullptr, Key::BackSpace, [=](const Game&) { return slot; }},
        {"discard by Delete", IDM_EASY, nullptr, Key::Delete, [=](const Game&) { return slot; }},
        {"no discarding in Hard", IDM_HARD, nullptr, Key::BackSpace,
         [=](const Game&) { return slot; }},
        {"Finish before the countdown ends", IDM_NORMAL, nullptr, Key::F,
         [=](const Game&) { return finish; }},
        {"Finish", IDM_NORMAL, countdownOver, Key::F, [=](const Game&) { return finish; }},
    };
    for (const Case& c : cases) {
        Started byKey, byPress;
        for (Started* s : {&byKey, &byPress}) {
            s->program.onCommand(s->host, c.difficulty);
            s->deliverPaint();
            if (c.prepare)
                c.prepare(*s);
            s->host.clearLog();
        }
        byKey.keys({c.key});
        byPress.press(c.press(byPress.game()));
        const Game &a = byKey.game(), &b = byPress.game();
        EXPECT_EQ(byKey.host.log, byPress.host.log) << c.what;
        EXPECT_EQ(a.cells, b.cells) << c.what;
        EXPECT_EQ(a.queue, b.queue) << c.what;
        EXPECT_EQ(a.score, b.score) << c.what;
        EXPECT_EQ(a.overState, b.overState) << c.what;
        EXPECT_EQ(a.countdown, b.countdown) << c.what;
        EXPECT_EQ(a.flowOffset, b.flowOffset) << c.what;
        EXPECT_EQ(byKey.screen().pixels, byPress.screen().pixels) << c.what;
    }
}

TEST(Keys, DoNothingBeforeTheFirstPaintNorOnceTheGameIsOver) {
    FakeHost host;
    Program program;
    program.onCreate(host);
    host.clearLog();
    for (Key key : {Key::Right, Key::Space, Key::BackSpace, Key::F, Key::P})
        program.onKey(host, key);
    EXPECT_TRUE(host.log.empty());

    Started over;
    over.game().overState = ScoresDone;
    over.host.clearLog();
    for (Key key : {Key::Right, Key::Space, Key::BackSpace, Key::F, Key::P})
        over.keys({key});
    EXPECT_TRUE(over.host.log.empty());
    EXPECT_FALSE(over.program.paused());
}

} // namespace
} // namespace quorvel::testing
