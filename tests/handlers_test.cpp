// The handlers and menu commands: start-up order, options, New, Quit, about, both ways out.
#include "program/program.h"
#include "tests/support/fake_host.h"

#include <gtest/gtest.h>

namespace quorvel::testing {
namespace {

using Log = std::vector<std::string>;

// Drives a Program through its message handlers against a FakeHost and compares the host's log, a
// list of text lines in call order, so both the calls and their sequence are pinned. SetUp takes
// the program past creation and first paint, then empties the log, leaving a test with just what
// its own commands caused. State the log does not carry, such as the score and the saved bytes, is
// read from the program or the host directly.
class HandlersTest : public ::testing::Test {
  protected:
    FakeHost host;
    Program program;
    void SetUp() override {
        program.lastPlayerName = {'o', 'l', 'd'};
        ASSERT_TRUE(program.onCreate(host));
        program.onPaint(host);
        host.clearLog();
    }
};

TEST_F(HandlersTest, StartLoadsDefaultsChecksTheMenuAndClearsTheName) {
    FakeHost fresh;
    Program started;
    started.lastPlayerName = {'o', 'l', 'd'};
    ASSERT_TRUE(started.onCreate(fresh));
    EXPECT_EQ(started.currentDifficulty(), IDM_NORMAL);
    EXPECT_EQ(started.currentSound(), IDM_SOUND_ON);
    EXPECT_EQ(started.lastPlayerName, NameField{});
    EXPECT_EQ(fresh.log, (Log{"check 32774 0", "check 32775 1", "check 32776 0", "check 32777 1",
                              "check 32778 0"}));
    ASSERT_TRUE(fresh.scoreFile);
    EXPECT_EQ(fresh.scoreFile->size(), 52u);
    // Creation alone makes no back buffer, which is why SetUp also paints once.
    EXPECT_FALSE(started.game->backBuffer);
}

TEST_F(HandlersTest, NewGameStopsTheTimerFirst) {
    program.game->score = 99;
    program.onCommand(host, IDM_NEW);
    EXPECT_EQ(host.log, (Log{"kill-timer", "stop-sound", "set-timer 1000", "invalidate"}));
    EXPECT_EQ(program.game->score, 0u);
}

TEST_F(HandlersTest, OptionsChangeOnlyWhenDifferent) {
    struct Case {
        int command;
        Log log; // empty: the option is already set, and nothing happens
    };
    const Log restart = {"kill-timer", "stop-sound", "set-timer 1000", "invalidate"};
    const auto then = [&](Log checks) {
        checks.insert(checks.end(), restart.begin(), restart.end());
        return checks;
    };
    // The cases share one program, so their order matters: it starts at Normal with sound on, and
    // the second IDM_HARD expects an empty log only because the first has already set it.
    const Case cases[] = {
        {IDM_NORMAL, {}},
        {IDM_SOUND_ON, {}},
        {IDM_HARD, then({"check 32774 0", "check 32775 0", "check 32776 1"})},
        {IDM_HARD, {}},
        {IDM_SOUND_OFF, then({"check 32777 0", "check 32778 1"})},
        {IDM_EASY, then({"check 32774 1", "check 32775 0", "check 32776 0"})},
    };
    for (const Case& c : cases) {
        host.clearLog();
        program.onCommand(host, c.command);
        EXPECT_EQ(host.log, c.log) << c.command;
        // The difficulty ids are 32774 to 32776 and the sound ids 32777 and 32778, so one
        // comparison tells the groups apart.
        const bool isDifficulty = c.command <= IDM_HARD;
        // The program's mirror and the Game's own field both follow the command.
        EXPECT_EQ(isDifficulty ? program.currentDifficulty() : program.currentSound(), c.command);
        EXPECT_EQ(isDifficulty ? program.game->difficulty : program.game->soundSetting, c.command);
    }
    // The last case leaves Easy in force. This is the game's own field, distinct from the 1000
    // that each restart passes to set-timer.
    EXPECT_EQ(program.game->tickInterval, 500);
}

TEST_F(HandlersTest, QuitAnsweredNoThenYes) {
    // Answers are used up in order: No for the first command, Yes for the second.
    host.boxAnswers = {BoxAnswer::No, BoxAnswer::Yes};
    program.onCommand(host, IDM_QUIT);
    EXPECT_EQ(host.log, (Log{"box [File]-[Quit]"}));
    EXPECT_EQ(host.boxTexts.back(), "Really Quit ?");
    program.onCommand(host, IDM_QUIT);
    EXPECT_EQ(host.log.back(), "quit 0");
    EXPECT_NE(program.game, nullptr); // the window, and its game, stay until the program ends
}

// A box that could not be shown answers neither Yes nor No: the player asked to quit.
TEST_F(HandlersTest, QuitGoesAheadUnlessAnsweredNo) {
    host.boxAnswers = {BoxAnswer::Ok};
    program.onCommand(host, IDM_QUIT);
    EXPECT_EQ(host.log.back(), "quit 0");
}

TEST_F(HandlersTest, AboutBox) {
    program.onCommand(host, IDM_ABOUT);
    EXPECT_EQ(host.log, (Log{"box Version"}));
    EXPECT_EQ(host.boxTexts.back(), "quorvel Version 1.0\n   A pipe-laying puzzle game.");
}

TEST_F(HandlersTest, UnknownCommandsDoNothing) {
    for (int id : {0, 1, 32770, 32780, 65535})
        program.onCommand(host, id);
    EXPECT_TRUE(host.log.empty());
}

TEST_F(HandlersTest, CloseDeletesTheGameThenSavesAfterTheLoop) {
    // Easy differs from the Normal set at start, so the bytes checked at the end show that the
    // changed option was saved.
    program.onCommand(host, IDM_EASY);
    host.clearLog();
    program.onDestroy(host);
    EXPECT_EQ(program.game, nullptr);
    EXPECT_EQ(host.log, (Log{"kill-timer", "quit 0"}));
    // Handlers arriving late find no game and do nothing.
    program.onPaint(host);
    program.onTimer(host);
    program.onLeftButtonDown(host, 150, 50);
    program.onCommand(host, IDM_NEW);
    EXPECT_EQ(host.log, (Log{"kill-timer", "quit 0"}));
    program.afterMessageLoop(host);
    EXPECT_EQ(host.log.back(), "stop-sound");
    ASSERT_TRUE(host.scoreFile);
    // The difficulty is stored low byte first: 32774 is 0x8006, giving 0x06 at offset 44 and 0x80
    // at 45.
    EXPECT_EQ((*host.scoreFile)[44], IDM_EASY & 0xFF);
    EXPECT_EQ((*host.scoreFile)[45], IDM_EASY >> 8);
}

} // namespace
} // namespace quorvel::testing
