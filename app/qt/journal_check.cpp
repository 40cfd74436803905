// A kept game checked by the simulator's engine, against a score file of its own in memory.
#include "app/qt/journal_check.h"

#include "app/sim/engine.h"

namespace quorvel {

journal::CheckOutcome checkKeptGame(std::string_view replay) {
    sim::Engine engine({}, nullptr);
    engine.host().scratchScoreFile.emplace();
    engine.host().checkOnly = true;
    int line = 0;
    while (!replay.empty()) {
        const std::size_t end = replay.find('\n');
        ++line;
        if (!engine.runLine(replay.substr(0, end)))
            return {{}, {engine.error()->line, engine.error()->reason}};
        replay.remove_prefix(end == std::string_view::npos ? replay.size() : end + 1);
    }
    const Game* game = engine.host().program.game.get();
    if (!game || game->gamesStarted == 0)
        return {{}, {line, "the replay plays no game"}};
    return {journal::Checked{game->boardNumber, game->difficulty, game->score,
                             game->overState == ScoresDone},
            {}};
}

} // namespace quorvel
