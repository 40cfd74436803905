// A kept game checked as quorvel-sim checks any replay, its figures read from the game the
// check left.
#include "journal/check.h"

#include "replay/check.h"

namespace quorvel::journal {

CheckOutcome checkKeptGame(std::string_view replay) {
    std::optional<Checked> checked;
    const std::optional<replay::ScriptError> error =
        replay::checkReplay(replay, [&](const Program& program) {
            const Game* game = program.game.get();
            if (game && game->gamesStarted > 0)
                checked = Checked{game->boardNumber, game->difficulty, game->score,
                                  game->overState == ScoresDone};
        });
    if (error)
        return {{}, {error->line, error->reason}};
    if (!checked)
        return {{}, {1, "the replay plays no game"}};
    return {checked, {}};
}

} // namespace quorvel::journal
