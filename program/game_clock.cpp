// GameClock: the timer's own schedule, with real time clamped below the next tick.
#include "program/game_clock.h"

#include <algorithm>

namespace quorvel {

std::int64_t GameClock::now(std::int64_t real) const {
    if (!running_)
        return time_;
    std::int64_t time = time_ + std::max<std::int64_t>(real - realAnchor_, 0);
    if (timer_)
        time = std::min(time, timer_->due - 1);
    return std::max(time, time_);
}

void GameClock::pause(std::int64_t real) {
    time_ = now(real);
    running_ = false;
}

void GameClock::resume(std::int64_t real) {
    time_ = now(real);
    realAnchor_ = real;
    running_ = true;
}

void GameClock::rewind(std::int64_t time) {
    time_ = std::max(time, lastTick_);
}

void GameClock::timerSet(int ms) {
    timer_ = Timer{ms, time_ + std::max(ms, 0)};
}

void GameClock::tick() {
    ++ticks_;
    if (!timer_)
        return;
    time_ = std::max(time_, timer_->due);
    lastTick_ = time_;
    // Re-armed before the handler runs, as the simulator does.
    timer_->due = time_ + timer_->period;
}

} // namespace quorvel
