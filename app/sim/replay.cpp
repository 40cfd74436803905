// Replays checked by the simulator's own engine, one line at a time.
#include "app/sim/replay.h"

#include "app/sim/engine.h"

namespace quorvel::sim {

std::optional<ScriptError> checkReplay(std::string_view script,
                                       std::optional<std::vector<std::uint8_t>> scoreFile) {
    Engine engine({}, nullptr);
    engine.host().scratchScoreFile = std::move(scoreFile);
    engine.host().checkOnly = true;
    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        if (!engine.runLine(script.substr(0, end)))
            return engine.error();
        script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
    }
    return std::nullopt;
}

} // namespace quorvel::sim
