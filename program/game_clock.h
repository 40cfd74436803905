// GameClock: a game's time in milliseconds, as quorvel-sim's virtual clock counts it.
#pragma once

#include <cstdint>
#include <optional>

namespace quorvel {

// Time runs only while the window waits for a message: a handler takes none, a tick is at
// the moment it was due, a sleep takes exactly its length. Between ticks real time counts,
// but never up to the next tick's due time, so whatever the real timer's jitter, an input
// falls between the same two ticks as it did in play. Real times are the Host's monotonic
// milliseconds.
class GameClock {
  public:
    // The game time now.
    std::int64_t now(std::int64_t real) const;
    // A handler starts: time stands still until resume().
    void pause(std::int64_t real);
    // The window waits for messages again, in its loop or a box's.
    void resume(std::int64_t real);
    // Moves the clock back to `time` (a dialog that takes no time), never before a tick
    // delivered since.
    void rewind(std::int64_t time);

    void timerSet(int ms);
    void timerKilled() { timer_.reset(); }
    // A tick is delivered (after pause): it happens at its due time.
    void tick();
    void slept(int ms) { time_ += ms > 0 ? ms : 0; }
    // Ticks delivered so far.
    std::uint64_t ticks() const { return ticks_; }

  private:
    struct Timer {
        int period;
        std::int64_t due;
    };
    std::int64_t time_ = 0; // at realAnchor_ when running, else now
    std::int64_t realAnchor_ = 0;
    std::int64_t lastTick_ = 0;
    bool running_ = false;
    std::optional<Timer> timer_;
    std::uint64_t ticks_ = 0;
};

} // namespace quorvel
