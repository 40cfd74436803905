// The countdown, its sounds and the switch to the flow speed.
#include <tuple>

#include "tests/support/game_fixture.h"

namespace quorvel::testing {
namespace {

using Log = std::vector<std::string>;

class TickTest : public GameFixture {
  protected:
    void tick() { game->onTimerTick(host); }
    // Compares the back buffer with the sprite's own pixels in the sheet, one by one. It
    // dereferences the sheet, so a test must first make sure that it decoded.
    bool showsSprite(const SpriteRect& s, Point at) const {
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                if (pixel(at.x + x, at.y + y) != game->sheetBitmap->at(s.x + x, s.y + y))
                    return false;
        return true;
    }
};

TEST_F(TickTest, TenSecondsOfCountdownThenTheFlowSpeed) {
    // The count starts at 10, so these nine ticks leave 9 down to 1; the tenth, below, has a sound
    // of its own.
    for (int expected = 9; expected >= 1; --expected) {
        host.clearLog();
        tick();
        EXPECT_EQ(game->countdown, expected);
        EXPECT_EQ(host.log, (Log{"sound 130 once", "invalidate"}));
    }
    host.clearLog();
    tick();
    EXPECT_EQ(game->countdown, 0);
    EXPECT_EQ(host.log, (Log{"sound 131 once", "invalidate"}));
    EXPECT_EQ(game->finishArmed, 0);

    // Taken before the eleventh tick, which switches to the flow but must neither move the head
    // nor score.
    const auto head = std::tuple{game->flowCol, game->flowRow, game->flowOffset};
    host.clearLog();
    tick();
    EXPECT_EQ(game->countdown, -1);
    EXPECT_EQ(game->finishArmed, 1);
    // The old timer is killed before the new one is set, and the loop starts only after that. 200
    // ms belongs to the normal difficulty; the easy game below gets 500.
    EXPECT_EQ(host.log, (Log{"kill-timer", "set-timer 200", "sound 132 loop", "invalidate"}));
    EXPECT_EQ(game->score, 0u);
    EXPECT_EQ(head, std::tuple(game->flowCol, game->flowRow, game->flowOffset));

    host.clearLog();
    tick(); // the first flow step
    EXPECT_EQ(game->score, 2u);
    EXPECT_EQ(host.log, (Log{"invalidate"}));
}

TEST_F(TickTest, SoundOffKeepsTheTimingAndPlaysNothing) {
    newGame(IDM_EASY, IDM_SOUND_OFF);
    // Eleven ticks take the countdown from 10 to -1, the point where the flow timer is set.
    for (int k = 0; k < 11; ++k)
        tick();
    for (const std::string& entry : host.log)
        EXPECT_EQ(entry.rfind("sound", 0), std::string::npos) << entry;
    EXPECT_EQ(host.timer, 500);
}

TEST_F(TickTest, MissingTickSoundIsSkipped) {
    // Set before the new game is built, so a load during construction or start is refused as well.
    host.missingSounds = {IDW_TICK};
    newGame(IDM_NORMAL);
    tick();
    EXPECT_EQ(host.log, (Log{"invalidate"}));
}

TEST_F(TickTest, TheDigitsAndTheFinishButtonShareTheirArea) {
    // showsSprite() reads the sheet, so a failed decode must end the test here.
    ASSERT_TRUE(game->sheetBitmap) << "the embedded sheet did not decode";
    EXPECT_TRUE(showsSprite(SPR_DIGIT[1], POS_COUNTDOWN_TENS));
    EXPECT_TRUE(showsSprite(SPR_DIGIT[0], POS_COUNTDOWN_UNITS));
    tick();
    // The single 9 has a place of its own, so the spots of the former 1 and 0 must be blanked or
    // they would show beside it.
    EXPECT_TRUE(showsSprite(SPR_DIGIT[9], POS_COUNTDOWN_DIGIT));
    EXPECT_TRUE(showsSprite(SPR_DIGIT_BLANK, {30, 122}));
    EXPECT_TRUE(showsSprite(SPR_DIGIT_BLANK, {62, 122}));
    // With the tick above these make eleven, the moment the finish button takes the digits' place.
    for (int k = 0; k < 10; ++k)
        tick();
    EXPECT_TRUE(showsSprite(SPR_FINISH, POS_FINISH));
    // A pause's countdown erases the button with the old digits.
    game->applyItemEffect(host, ITEM_PAUSE);
    tick();
    EXPECT_TRUE(showsSprite(SPR_DIGIT[9], POS_COUNTDOWN_DIGIT));
    EXPECT_FALSE(showsSprite(SPR_FINISH, POS_FINISH));
}

TEST_F(TickTest, PauseCountdownCutsTheLoopAndRestartsIt) {
    for (int k = 0; k < 11; ++k)
        tick();
    const auto head = std::tuple{game->flowCol, game->flowRow, game->flowOffset};
    game->applyItemEffect(host, ITEM_PAUSE);
    // Cleared after the item takes effect, so the counts below cover the second countdown alone:
    // nine ticks, one zero and one restart of the loop.
    host.clearLog();
    for (int k = 0; k < 11; ++k)
        tick();
    EXPECT_EQ(host.count("sound 130 once"), 9);
    EXPECT_EQ(host.count("sound 131 once"), 1);
    EXPECT_EQ(host.count("sound 132 loop"), 1);
    // The last tick of each countdown takes no flow step, so after 22 ticks the head has not moved
    // and the score is still 0.
    EXPECT_EQ(head, std::tuple(game->flowCol, game->flowRow, game->flowOffset));
    EXPECT_EQ(game->score, 0u);
    EXPECT_EQ(host.timer, game->tickInterval);
}

TEST_F(TickTest, ATickAfterTheFlowStoppedTakesNoStep) {
    // Set by hand to reach the flow phase without a countdown; the stopped state is then what must
    // keep the tick from stepping.
    game->countdown = -1;
    game->overState = FlowStopped;
    game->flowRow = game->rows; // a stopped head may lie outside the board
    const std::uint32_t score = game->score;
    tick();
    EXPECT_EQ(game->score, score);
}

} // namespace
} // namespace quorvel::testing
