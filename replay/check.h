// Replays: a saved game checked the way quorvel-sim runs it, for the front ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "replay/scripted_window.h"
#include "replay/walker.h"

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

// The same check in slices, for a front end that shows how far a long one has come.
class ReplayCheck {
  public:
    // `script` must outlive the check.
    explicit ReplayCheck(std::string_view script,
                         std::optional<std::vector<std::uint8_t>> scoreFile = {});
    // Checks up to `lines` more lines; true once the check is over.
    bool checkSome(int lines);
    // The share of the script's bytes checked so far, 0 to 1.
    double progress() const;
    const std::optional<ScriptError>& error() const { return run_->error(); }
    // The replay's program as the check has left it.
    const Program& program() const { return run_->window().program; }

  private:
    std::string_view script_;
    std::size_t at_ = 0;
    bool over_ = false;
    std::unique_ptr<ScriptRun> run_;
};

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
