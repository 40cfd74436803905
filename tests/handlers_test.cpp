// The handlers and menu commands: start-up order, options, New, Quit, about, both ways out.
#include "app/handlers.h"
#include "tests/support/fake_host.h"

#include <gtest/gtest.h>

namespace quorvel::testing {
namespace {

using Log = std::vector<std::string>;

class HandlersTest : public ::testing::Test {
  protected:
    FakeHost host;
    void SetUp() override {
        lastPlayerName = {'o', 'l', 'd'};
        ASSERT_TRUE(onCreate(host));
        onPaint(host);
        host.clearLog();
    }
    void TearDown() override {
        delete theGame;
        theGame = nullptr;
    }
};

TEST_F(HandlersTest, StartLoadsDefaultsChecksTheMenuAndClearsTheName) {
    FakeHost fresh;
    delete theGame;
    ASSERT_TRUE(onCreate(fresh));
    EXPECT_EQ(currentDifficulty, IDM_NORMAL);
    EXPECT_EQ(currentSound, IDM_SOUND_ON);
    EXPECT_EQ(lastPlayerName, (std::array<char, 10>{}));
    EXPECT_EQ(fresh.log, (Log{"check 32774 0", "check 32775 1", "check 32776 0", "check 32777 1",
                              "check 32778 0"}));
    ASSERT_TRUE(fresh.scoreFile);
    EXPECT_EQ(fresh.scoreFile->size(), 52u);
    EXPECT_FALSE(theGame->backBuffer);
}

TEST_F(HandlersTest, NewGameStopsTheTimerFirst) {
    theGame->score = 99;
    onCommand(host, IDM_NEW, nullptr, 0);
    EXPECT_EQ(host.log, (Log{"kill-timer", "stop-sound", "set-timer 1000", "invalidate"}));
    EXPECT_EQ(theGame->score, 0u);
}

TEST_F(HandlersTest, OptionsChangeOnlyWhenDifferent) {
    onCommand(host, IDM_NORMAL, nullptr, 0);
    onCommand(host, IDM_SOUND_ON, nullptr, 0);
    EXPECT_TRUE(host.log.empty());

    onCommand(host, IDM_HARD, nullptr, 0);
    EXPECT_EQ(host.log, (Log{"check 32774 0", "check 32775 0", "check 32776 1", "kill-timer",
                             "stop-sound", "set-timer 1000", "invalidate"}));
    EXPECT_EQ(currentDifficulty, IDM_HARD);
    EXPECT_EQ(theGame->difficulty, IDM_HARD);
    EXPECT_EQ(theGame->tickInterval, 100);

    host.clearLog();
    onCommand(host, IDM_SOUND_OFF, nullptr, 0);
    EXPECT_EQ(host.log, (Log{"check 32777 0", "check 32778 1", "kill-timer", "stop-sound",
                             "set-timer 1000", "invalidate"}));
    EXPECT_EQ(currentSound, IDM_SOUND_OFF);
    EXPECT_EQ(theGame->soundSetting, IDM_SOUND_OFF);
}

TEST_F(HandlersTest, QuitAnsweredNoThenYes) {
    host.boxAnswers = {BoxAnswer::No, BoxAnswer::Yes};
    onCommand(host, IDM_QUIT, nullptr, 0);
    EXPECT_EQ(host.log, (Log{"box [File]-[Quit]"}));
    EXPECT_EQ(host.boxTexts.back(), "Really Quit ?");
    onCommand(host, IDM_QUIT, nullptr, 0);
    EXPECT_EQ(host.log.back(), "quit 0");
    EXPECT_NE(theGame, nullptr); // the window, and its game, stay until the program ends
}

TEST_F(HandlersTest, AboutBox) {
    onCommand(host, IDM_ABOUT, nullptr, 0);
    EXPECT_EQ(host.log, (Log{"box Version"}));
    EXPECT_EQ(host.boxTexts.back(), "quorvel Version 1.0\n   A pipe-laying puzzle game.");
}

TEST_F(HandlersTest, UnknownCommandsDoNothing) {
    for (int id : {0, 1, 32770, 32780, 65535})
        onCommand(host, id, nullptr, 0);
    EXPECT_TRUE(host.log.empty());
}

TEST_F(HandlersTest, CloseDeletesTheGameThenSavesAfterTheLoop) {
    onCommand(host, IDM_EASY, nullptr, 0);
    host.clearLog();
    onDestroy(host);
    EXPECT_EQ(theGame, nullptr);
    EXPECT_EQ(host.log, (Log{"kill-timer", "quit 0"}));
    // Handlers arriving late find no game and do nothing.
    onPaint(host);
    onTimer(host, TIMER_GAME);
    onLeftButtonDown(host, false, 150, 50, 0);
    afterMessageLoop(host);
    EXPECT_EQ(host.log.back(), "stop-sound");
    ASSERT_TRUE(host.scoreFile);
    EXPECT_EQ((*host.scoreFile)[44], IDM_EASY & 0xFF);
    EXPECT_EQ((*host.scoreFile)[45], IDM_EASY >> 8);
}

TEST(ClickWords, SixteenBitCoordinatesAreSignExtended) {
    EXPECT_EQ(clickX(0x0000FFFFu), -1);
    EXPECT_EQ(clickY(0xFFFF0000u), -1);
    EXPECT_EQ(clickX(70000u & 0xFFFF), 4464);
    EXPECT_EQ(clickY(0x7FFF0000u), 32767);
    EXPECT_EQ(clickX(0x00008000u), -32768);
}

} // namespace
} // namespace quorvel::testing
