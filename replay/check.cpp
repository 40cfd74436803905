// Replays checked by the walker quorvel-sim runs, one line at a time.
#include "replay/check.h"

#include <limits>
#include <utility>

namespace quorvel::replay {

// Feeds a script to a ScriptRun line by line, until the text runs out or runLine() returns false.
// checkSome() does the work and keeps its place in at_ and over_ between calls, so a caller can
// take it in slices; both forms of checkReplay() simply repeat it to the end.
std::optional<ScriptError> checkReplay(std::string_view script,
                                       std::optional<std::vector<std::uint8_t>> scoreFile) {
    ReplayCheck check(script, std::move(scoreFile));
    while (!check.checkSome(std::numeric_limits<int>::max())) {
    }
    return check.error();
}

ReplayCheck::ReplayCheck(std::string_view script,
                         std::optional<std::vector<std::uint8_t>> scoreFile)
    : script_(script), run_(std::make_unique<ScriptRun>()) {
    run_->window().scoreFileInMemory = std::move(scoreFile);
}

bool ReplayCheck::checkSome(int lines) {
    for (int k = 0; k < lines && !over_; ++k) {
        // The end is noticed one round after the last line: for "a\nb", checkSome(2) runs both
        // lines yet returns false, and the next call returns true.
        if (at_ >= script_.size()) {
            over_ = true;
            break;
        }
        const std::size_t end = script_.find('\n', at_);
        const std::size_t stop = end == std::string_view::npos ? script_.size() : end;
        const std::string_view line = script_.substr(at_, stop - at_);
        at_ = end == std::string_view::npos ? script_.size() : end + 1;
        if (!run_->runLine(line))
            over_ = true;
    }
    return over_;
}

double ReplayCheck::progress() const {
    // An empty script counts as done, which also avoids dividing by zero.
    return script_.empty() ? 1.0 : static_cast<double>(at_) / static_cast<double>(script_.size());
}

std::optional<ScriptError> checkReplay(std::string_view script,
                                       const std::function<void(const Program&)>& last) {
    ReplayCheck check(script);
    while (!check.checkSome(std::numeric_limits<int>::max())) {
    }
    // `last` sees the program while `check` still owns it, so it must not keep the reference.
    if (!check.error() && last)
        last(check.program());
    return check.error();
}

} // namespace quorvel::replay
