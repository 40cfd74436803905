// Resume: a game an earlier run left in play taken over by the player's program, exactly
// where it was.
#pragma once

#include <memory>

#include "journal/entry.h"
#include "program/program.h"
#include "program/pump.h"
#include "replay/walker.h"

namespace quorvel::journal {

// `left`'s replay played again at once by the walker that checks replays, and its game, its
// record and its game time taken over by `program` and `pump` where the replay left them,
// paused (P goes on), its board chosen again unless it was a game of its own. Returns the
// run it was replayed in, whose generator the game draws from from now on: keep it while the
// game lives. Null, with nothing changed, when the replay brings back no game in play.
std::unique_ptr<replay::ScriptRun> resumeGame(Program& program, Pump& pump, const Entry& left);

} // namespace quorvel::journal
