// Replays: a saved game checked the way quorvel-sim runs it, for the front ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/sim/sim_host.h"

namespace quorvel::sim {

// Runs `script` as quorvel-sim would, silently, against a scratch copy of `scoreFile` (none:
// no file), and says whether it ran to its end: nothing, or the line it stopped at and why,
// in quorvel-sim's words. No file is read or written.
std::optional<ScriptError> checkReplay(std::string_view script,
                                       std::optional<std::vector<std::uint8_t>> scoreFile = {});

} // namespace quorvel::sim
