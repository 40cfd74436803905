// Resume: the replay walked at once, then its game adopted.
#include "journal/resume.h"

#include "replay/check.h"

namespace quorvel::journal {

// Replays the entry in a run of its own, then moves the resulting game, record and clock into the
// player's program and pump.
std::unique_ptr<replay::ScriptRun> resumeGame(Program& program, Pump& pump, const Entry& left) {
    auto run = std::make_unique<replay::ScriptRun>();
    replay::forEachLine(left.replay,
                        [&](std::string_view line, int) { return run->runLine(line); });
    Program& replayed = run->window().program;
    if (run->error() || !replayed.game || replayed.game->overState == ScoresDone)
        return nullptr;
    // The program and pump are first touched here, after every refusal.
    program.adoptGame(pump, replayed, left.kind != BoardKind::Random);
    pump.adopt(run->window().pump, run->window().now());
    // P would set an already paused game going, so it is sent only to a running one.
    if (!program.paused()) {
        WindowMessage pause{WindowMessage::Kind::Key};
        pause.key = Key::P;
        pump.deliver(pause);
    }
    return run;
}

} // namespace quorvel::journal
