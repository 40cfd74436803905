// Board numbers: read as typed, a game on a chosen board, and which board is in play.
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

std::optional<std::uint32_t> parseBoardNumber(std::string_view text) {
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > UINT32_MAX)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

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

void Program::adoptGame(Host& window, Program& from, bool chosen) {
    if (game)
        game->stopTimer(window);
    game = std::move(from.game);
    // A game paused there, whatever the reason, waits here for P.
    pausedByKey_ = game && game->paused();
    pausedByHiding_ = pausedByDialog_ = false;
    currentDifficulty_ = from.currentDifficulty_;
    currentSound_ = from.currentSound_;
    chosen_.reset();
    if (!game)
        return;
    if (chosen)
        chosen_ = Chosen{game->boardNumber, game->gamesStarted};
    // This window has shown none of it yet.
    if (game->backBuffer)
        game->backBuffer->touchRows(0, game->backBuffer->height);
    game->checkDifficultyMenu(window, game->difficulty);
    game->checkSoundMenu(window, game->soundSetting);
}

} // namespace quorvel
