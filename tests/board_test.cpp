// Board numbers: a game on a chosen board or today's, and which board is in play.
#include "program/pump.h"
#include "tests/support/fake_host.h"

#include <gtest/gtest.h>

namespace quorvel::testing {
namespace {

using Kind = WindowMessage::Kind;

// Runs a Program through its Pump against a FakeHost and checks which board number each way of
// starting a game leaves in play. Window sets the calendar before create, because that value seeds
// an ordinary game, and starts a first chosen board between create and showWindow. The tests then
// act by delivering messages and read the state of the program and host.
struct Window {
    FakeHost host;
    Program program;
    // Members are built in the order declared, so host and program must stay above pump, which is
    // given both.
    Pump pump{program, host};
    explicit Window(std::uint32_t calendar, std::optional<std::uint32_t> first = {}) {
        host.calendar = calendar;
        pump.create();
        if (first)
            program.startOnBoard(*first);
        pump.showWindow();
    }
    void playBoard(std::uint32_t board) {
        WindowMessage message{Kind::PlayBoard};
        message.board = board;
        pump.deliver(message);
    }
};

TEST(BoardNumbers, AChosenBoardIsTheBoardThatItsSecondSeeds) {
    const Window seeded(123'456);
    Window chosen(999);
    EXPECT_EQ(chosen.program.boardInPlay(), 999u);
    EXPECT_EQ(chosen.program.chosenBoard(), std::nullopt);
    chosen.playBoard(123'456);
    EXPECT_EQ(chosen.program.boardInPlay(), 123'456u);
    EXPECT_EQ(chosen.program.chosenBoard(), 123'456u);
    // The windows reached this board by different routes, so equal cells, queue and pixels show
    // that the number alone decides them.
    EXPECT_EQ(chosen.program.game->cells, seeded.program.game->cells);
    EXPECT_EQ(chosen.program.game->queue, seeded.program.game->queue);
    EXPECT_EQ(chosen.program.game->backBuffer->pixels, seeded.program.game->backBuffer->pixels);
    // Every other game is seeded by the calendar.
    chosen.pump.deliver({Kind::Command, 0, 0, IDM_NEW});
    EXPECT_EQ(chosen.program.boardInPlay(), 999u);
    EXPECT_EQ(chosen.program.chosenBoard(), std::nullopt);
}

TEST(BoardNumbers, TodaysBoardIsTheUtcDaysMidnight) {
    Window window(1'700'000'123);
    window.pump.deliver({Kind::TodaysBoard});
    // 1'700'000'123 is 80'123 seconds into its day, and taking those off leaves 1'699'920'000,
    // which is 19'675 whole days of 86'400 seconds.
    EXPECT_EQ(window.program.chosenBoard(), 1'699'920'000u);
    EXPECT_EQ(todaysBoard(86'399), 0u);
    EXPECT_EQ(todaysBoard(4'294'967'295u), 4'294'944'000u);
}

TEST(BoardNumbers, TheFirstGameCanBeAChosenBoardAndAChosenBoardEndsAPause) {
    // 4'000'000'000 is above the signed 32-bit maximum, so this also checks that board numbers
    // stay unsigned.
    Window window(5, 4'000'000'000u);
    EXPECT_EQ(window.program.chosenBoard(), 4'000'000'000u);
    WindowMessage pause{Kind::Key};
    pause.key = Key::P;
    window.pump.deliver(pause);
    ASSERT_TRUE(window.program.paused());
    window.playBoard(7);
    EXPECT_FALSE(window.program.paused());
    EXPECT_EQ(window.program.chosenBoard(), 7u);
    EXPECT_EQ(window.host.timer, COUNTDOWN_PERIOD_MS);
}

} // namespace
} // namespace quorvel::testing
