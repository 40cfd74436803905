// Speech: what a screen reader hears as a game goes, once for each change, in either language.
#include <gtest/gtest.h>

#include "program/speech.h"
#include "tests/support/fake_host.h"

namespace quorvel::testing {
namespace {

// A started program and what its speech says after each message, as a front end asks it.
struct Spoken {
    FakeHost host;
    Program program;
    Speech speech;
    explicit Spoken(Language language = Language::English) : speech(language) {
        host.calendar = 7;
        program.onCreate(host);
        program.onPaint(host);
        host.clearLog();
    }
    Game& game() { return *program.game; }
    std::string said() {
        if (!host.log.empty() && host.log.back() == "invalidate")
            program.onPaint(host);
        host.clearLog();
        return speech.update(program, host.clock);
    }
    std::string key(Key key) {
        program.onKey(host, key);
        return said();
    }
    std::string tick(std::int64_t ms = 0) {
        host.clock += ms;
        program.onTimer(host);
        return said();
    }
};

TEST(Speech, SaysEachChangeOnceAndNothingWhenNothingChanged) {
    Spoken s;
    Game& g = s.game();
    g.queue = {PIECE_CROSS, PIECE_VERTICAL, PIECE_TOP_LEFT};
    g.cells[g.cellIndex(1, 0)] = CELL_EMPTY;
    EXPECT_EQ(s.said(), "Next piece: crossing");
    EXPECT_EQ(s.said(), "");
    EXPECT_EQ(s.key(Key::Right), "Column 2, row 1: empty");
    EXPECT_EQ(s.said(), "");
    // Laying changes the cell and the next piece: both are said, at once.
    EXPECT_EQ(s.key(Key::Space), "Column 2, row 1: crossing Next piece: vertical straight");
    // Against the edge the cursor stays, and nothing is said again.
    EXPECT_EQ(s.key(Key::Up), "");
    // An item that appears is said where it is.
    g.cells[g.cellIndex(4, 2)] = ITEM_DOUBLE;
    EXPECT_EQ(s.said(), "times 2 appeared at column 5, row 3");
    EXPECT_EQ(s.speech.answer(s.program, Ask::Queue)
                  .rfind("Next piece: vertical straight, then elbow from top to left, then ", 0),
              0u);
}

TEST(Speech, CountsTheLastSecondsThenFollowsTheLiquidWithoutFlooding) {
    Spoken s;
    Game& g = s.game();
    s.said();
    std::vector<std::string> countdown;
    while (g.countdown != 0)
        if (const std::string words = s.tick(1000); !words.empty())
            countdown.push_back(words);
    EXPECT_EQ(countdown, (std::vector<std::string>{"Countdown 3", "Countdown 2", "Countdown 1",
                                                   "The liquid flows"}));
    // Cells laid ahead of the valve, straight on: the liquid crosses one every 20 steps.
    const FlowDir heading = g.flowDir;
    const CellCode straight = DIR_STEP[heading].dCol == 0 ? PIECE_VERTICAL : PIECE_HORIZONTAL;
    int col = g.flowCol, row = g.flowRow;
    for (;;) {
        col += DIR_STEP[heading].dCol;
        row += DIR_STEP[heading].dRow;
        if (col < 0 || row < 0 || col >= g.columns || row >= g.rows)
            break;
        g.cells[g.cellIndex(col, row)] = straight;
    }
    s.said();
    // At 100 ms a step, a cell takes 2 s: the liquid is said at most once in 3 s.
    std::vector<std::int64_t> when;
    for (int step = 0; step < 200 && g.overState == Playing; ++step) {
        const std::string words = s.tick(100);
        if (words.find("Liquid at") != std::string::npos)
            when.push_back(s.host.clock);
    }
    ASSERT_GE(when.size(), 2u);
    for (std::size_t k = 1; k < when.size(); ++k)
        EXPECT_GE(when[k] - when[k - 1], Speech::LIQUID_GAP_MS);
}

TEST(Speech, SaysThePauseAndTheEndWithItsScore) {
    Spoken s;
    Game& g = s.game();
    s.said();
    g.countdown = -1;
    s.tick(0);
    s.said();
    EXPECT_EQ(s.key(Key::P), "Paused");
    // The board is hidden: a key asks nothing of it.
    EXPECT_EQ(s.key(Key::Right), "");
    EXPECT_EQ(s.key(Key::P), "Going on");
    g.score = 1234;
    g.overState = FlowStopped;
    EXPECT_EQ(s.said(), "Game over. Score 1234");
    EXPECT_EQ(s.speech.answer(s.program, Ask::Score), "Score 1234");
}

TEST(Speech, SpeaksThePlayersLanguage) {
    Spoken s(Language::Japanese);
    Game& g = s.game();
    g.queue[0] = PIECE_HORIZONTAL;
    EXPECT_EQ(s.said(), "次のパイプ：横のまっすぐなパイプ");
    const std::string valve = s.speech.answer(s.program, Ask::Liquid);
    EXPECT_EQ(valve.rfind("液体は ", 0), 0u) << valve;
}

TEST(Speech, FillsInItsArgumentsAndLeavesTheRest) {
    EXPECT_EQ(fillIn("{1} of {0}, {2}", {"a", "b"}), "b of a, {2}");
    EXPECT_EQ(fillIn("{", {"a"}), "{");
}

} // namespace
} // namespace quorvel::testing
