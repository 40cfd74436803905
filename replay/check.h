// Replays: a saved game checked the way quorvel-sim runs it, for the front ends.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "replay/scripted_window.h"

namespace quorvel::replay {

// Runs `script` as quorvel-sim would, silently, against a scratch copy of `scoreFile` (none:
// no file), and says whether it ran to its end: nothing, or the line it stopped at and why,
// in quorvel-sim's words. No file is read or written.
std::optional<ScriptError> checkReplay(std::string_view script,
                                       std::optional<std::vector<std::uint8_t>> scoreFile = {});
// The same check; when the replay ran to its end, `last` is shown its program as the replay
// left it (its game's score, board and state), so a figure taken from it is the check's own.
std::optional<ScriptError> checkReplay(std::string_view script,
                                       const std::function<void(const Program&)>& last);

// Calls `line` with each line of `text` and its number, without its line feed, until it
// returns false.
template <typename Each> void forEachLine(std::string_view text, Each line) {
    for (int number = 1; !text.empty(); ++number) {
        const std::size_t end = text.find('\n');
        if (!line(text.substr(0, end), number))
            return;
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

} // namespace quorvel::replay
