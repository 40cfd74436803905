// Board numbers: a game on a chosen board, and which board is in play.
#include "program/program.h"
#include "seam/forwarding_host.h"

namespace quorvel {

namespace {

// The window as a new game sees it, its calendar reading the chosen board's second.
class SeededWindow final : public ForwardingHost {
  public:
    SeededWindow(Host& window, std::uint32_t board) : ForwardingHost(window), board_(board) {}
    std::uint32_t calendarSeconds() override { return board_; }

  private:
    std::uint32_t board_;
};

} // namespace

void Program::startSeeded(Host& window, std::uint32_t board, bool restart) {
    SeededWindow seeded(window, board);
    if (restart)
        game->restartGame(seeded);
    else
        game->startNewGame(seeded);
    chosen_ = Chosen{board, game->gamesStarted};
}

void Program::playBoard(Host& window, std::uint32_t board) {
    if (!game)
        return;
    // As New does.
    endPause(window);
    game->stopTimer(window);
    startSeeded(window, board, true);
}

std::optional<std::uint32_t> Program::boardInPlay() const {
    if (!game || game->gamesStarted == 0)
        return std::nullopt;
    return game->boardNumber;
}

std::optional<std::uint32_t> Program::chosenBoard() const {
    if (!game || !chosen_ || chosen_->game != game->gamesStarted)
        return std::nullopt;
    return chosen_->board;
}

} // namespace quorvel
