// PlaybackSession: the walker's waits and holds run as real time reaches their events.
#include "replay/playback.h"

#include <algorithm>
#include <limits>

#include "replay/check.h"
#include "res/resource.h"

namespace quorvel::replay {

namespace {

// Events one call of advance() runs at most, so that a window that fell behind, or a replay
// played on to its end, keeps drawing and answering between them.
constexpr int STEPS_PER_CALL = 2048;
// A window that stalled (a sound played to its end, a drag) catches up no more than this;
// the rest of the stall is left out, as the game would have waited meanwhile.
constexpr std::int64_t MAX_LAG_MS = 250;
constexpr int LONGEST_DELAY = 1 << 30;

} // namespace

std::variant<std::unique_ptr<PlaybackSession>, ScriptError>
PlaybackSession::open(std::string_view script, Stage& stage) {
    if (std::optional<ScriptError> error = checkReplay(script))
        return *error;
    return openChecked(script, stage);
}

std::unique_ptr<PlaybackSession> PlaybackSession::openChecked(std::string_view script,
                                                              Stage& stage) {
    return std::unique_ptr<PlaybackSession>(new PlaybackSession(stage, script));
}

PlaybackSession::PlaybackSession(Stage& stage, std::string_view script)
    : stage_(stage), script_(script) {
    run_.window().stage = &stage_;
}

std::optional<Command> PlaybackSession::nextCommand() {
    while (at_ < script_.size()) {
        const std::size_t end = script_.find('\n', at_);
        const std::size_t stop = end == std::string::npos ? script_.size() : end;
        ParsedLine parsed = parseLine(std::string_view(script_).substr(at_, stop - at_));
        at_ = end == std::string::npos ? script_.size() : end + 1;
        ++number_;
        if (!parsed.error.empty())
            break;
        if (parsed.command)
            return std::move(parsed.command);
    }
    at_ = script_.size();
    return std::nullopt;
}

std::int64_t PlaybackSession::target(std::int64_t realMs) const {
    if (toEnd_)
        return std::numeric_limits<std::int64_t>::max();
    if (paused_)
        return baseGame_;
    return baseGame_ + std::max<std::int64_t>(realMs - baseReal_, 0) * speed_;
}

void PlaybackSession::rebase(std::int64_t realMs, std::int64_t gameMs) {
    baseReal_ = realMs;
    baseGame_ = gameMs;
}

int PlaybackSession::realDelay(std::int64_t gameMs) const {
    if (paused_)
        return LONGEST_DELAY;
    const std::int64_t real = (gameMs + speed_ - 1) / speed_;
    return static_cast<int>(std::clamp<std::int64_t>(real, 1, LONGEST_DELAY));
}

std::optional<int> PlaybackSession::advance(std::int64_t realMs) {
    ++depth_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{depth_};
    ScriptedWindow& window = run_.window();
    latestReal_ = std::max(latestReal_, realMs);
    if (!started_) {
        started_ = true;
        rebase(latestReal_, window.now());
    }
    // The hold of the Stage::hold loop that called, which this call must not pass.
    Hold* const floor = window.stageHold();
    for (int steps = 0;; ++steps) {
        if (stopped_ || ended_ || run_.error())
            return std::nullopt;
        if (steps == STEPS_PER_CALL)
            return 0;
        Hold* const hold = window.innermost();
        if (hold) {
            // A box held inside this call took real time: the calls that held it saw it pass.
            realMs = latestReal_;
            const std::int64_t due = window.nextEvent(*hold);
            std::int64_t now = target(realMs);
            if (!toEnd_ && !paused_ && now - due > MAX_LAG_MS * speed_) {
                rebase(realMs, due + MAX_LAG_MS * speed_);
                now = target(realMs);
            }
            if (due > now)
                return realDelay(due - now);
            if (window.step(*hold))
                continue;
            if (hold == floor)
                return std::nullopt;
            window.end(*hold);
            run_.endWait();
            continue;
        }
        if (floor)
            return std::nullopt;
        std::optional<Command> command;
        if (!run_.ended())
            command = nextCommand();
        if (!command) {
            finish();
            return std::nullopt;
        }
        run_.begin(*command, number_);
    }
}

void PlaybackSession::finish() {
    ended_ = true;
    ScriptedWindow& window = run_.window();
    // Played on at once, the replay shows its last picture only now.
    if (toEnd_ && !stopped_)
        if (const Canvas* picture = window.backBuffer())
            stage_.present(*picture);
    window.halt(std::nullopt);
    stage_.stopSound();
}

void PlaybackSession::stop() {
    if (stopped_)
        return;
    stopped_ = true;
    run_.window().halt(std::nullopt);
    stage_.stopSound();
}

void PlaybackSession::playToEnd() {
    toEnd_ = true;
    run_.window().quiet = true;
    stage_.stopSound();
}

void PlaybackSession::setSpeed(int factor, std::int64_t realMs) {
    factor = std::clamp(factor, 1, 4);
    rebase(realMs, target(realMs));
    speed_ = factor;
}

bool PlaybackSession::canSkip(std::int64_t realMs) {
    Hold* const hold = run_.window().innermost();
    return hold && !toEnd_ && !stopped_ && run_.window().still(*hold) &&
           run_.window().nextEvent(*hold) > target(realMs);
}

void PlaybackSession::skip(std::int64_t realMs) {
    if (!canSkip(realMs))
        return;
    rebase(realMs, run_.window().nextEvent(*run_.window().innermost()));
}

bool PlaybackSession::control(int commandId, std::int64_t realMs) {
    switch (commandId) {
    case IDM_REPLAY_TO_END:
        playToEnd();
        return true;
    case IDM_REPLAY_SKIP:
        skip(realMs);
        return true;
    case IDM_REPLAY_SPEED_1:
        setSpeed(1, realMs);
        return true;
    case IDM_REPLAY_SPEED_2:
        setSpeed(2, realMs);
        return true;
    case IDM_REPLAY_SPEED_4:
        setSpeed(4, realMs);
        return true;
    default:
        return false;
    }
}

void PlaybackSession::setPaused(bool paused, std::int64_t realMs) {
    if (paused == paused_)
        return;
    // Frozen at the game time reached, and going on from it.
    rebase(realMs, target(realMs));
    paused_ = paused;
}

} // namespace quorvel::replay
