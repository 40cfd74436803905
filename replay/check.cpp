// Replays checked by the walker quorvel-sim runs, one line at a time.
#include "replay/check.h"

#include "replay/walker.h"

namespace quorvel::replay {

std::optional<ScriptError> checkReplay(std::string_view script,
                                       std::optional<std::vector<std::uint8_t>> scoreFile) {
    ScriptRun run;
    run.window().scoreFileInMemory = std::move(scoreFile);
    forEachLine(script, [&](std::string_view line, int) { return run.runLine(line); });
    return run.error();
}

std::optional<ScriptError> checkReplay(std::string_view script,
                                       const std::function<void(const Program&)>& last) {
    ScriptRun run;
    forEachLine(script, [&](std::string_view line, int) { return run.runLine(line); });
    if (!run.error() && last)
        last(run.window().program);
    return run.error();
}

} // namespace quorvel::replay
