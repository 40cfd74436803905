// PlaybackSession: a replay played back in a front end's window, in the same game time and
// through the same walker as quorvel-sim checks it.
//
// How a front end drives it:
//   1. open() checks the replay; a refusal names its line and reason. Pause the player's own
//      game as if its window were hidden (WindowMessage::Kind::WindowHidden) and stop its
//      timer: the replay's game has a virtual clock and timer of its own.
//   2. Call advance(now) with the window's monotonic milliseconds (Host::clockMs): once to
//      start, then when the delay it returns has passed. Between calls the window's events
//      are the player's controls: stop(), playToEnd(), setSpeed(), skip(), setPaused().
//   3. Stage::hold runs the window's own loop for a box or a pause of the replay: there,
//      call advance() as above until it returns nothing, and then return. Call advance()
//      from nowhere else meanwhile.
//   4. When the outermost advance() returns nothing, the replay is over (its end, its
//      program ended, or stopped): let the session go once running() is false, and give
//      the player's game back its window (WindowHidden with the window's own state).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "replay/walker.h"

namespace quorvel::replay {

class PlaybackSession {
  public:
    // Checks `script` as quorvel-sim runs it: refused with the line it stops at, or a
    // session ready to play it on `stage`.
    static std::variant<std::unique_ptr<PlaybackSession>, ScriptError> open(std::string_view script,
                                                                            Stage& stage);
    // The same for a script that checkReplay() has just passed elsewhere (the page checks off
    // its main thread): read without checking again. A line that would stop the check still
    // stops the playback there.
    static std::unique_ptr<PlaybackSession> openChecked(std::string_view script, Stage& stage);
    PlaybackSession(const PlaybackSession&) = delete;
    PlaybackSession& operator=(const PlaybackSession&) = delete;

    // Runs the replay as far as real time `realMs` has brought it. Returns the real ms until
    // it wants to be called again, or nothing once the replay is over (inside Stage::hold:
    // once the box or pause is over).
    std::optional<int> advance(std::int64_t realMs);

    // At once: nothing more is shown or heard, every hold ends, and advance() returns nothing.
    void stop();
    // The rest at once, in slices of advance() that each return 0: nothing is shown but the
    // last picture.
    void playToEnd();
    // Game time runs `factor` times as fast as real time (1, 2 or 4).
    void setSpeed(int factor, std::int64_t realMs);
    int speed() const { return speed_; }
    // Whether the wait, box or pause under way holds nothing that moves on the board until
    // its end; skip() then jumps to it.
    bool canSkip(std::int64_t realMs);
    void skip(std::int64_t realMs);
    // The window minimised: the replay's time stands still until it is shown again; call
    // advance() then.
    void setPaused(bool paused, std::int64_t realMs);
    // A command of a replay's controls (res/resource.h) applied: to the end, skip, a speed.
    // False for any other command, Stop Replay's among them, which is the front end's to do.
    // After it, call advance() at once.
    bool control(int commandId, std::int64_t realMs);

    bool stopped() const { return stopped_; }
    bool ended() const { return ended_; }
    // A call of advance() is under way: the session may be let go only when none is.
    bool running() const { return depth_ > 0; }
    // The replay's program, to read its game and board.
    const Program& program() const { return run_.window().program; }
    // The replay's game time now.
    std::int64_t gameTime() const { return run_.window().now(); }

  private:
    PlaybackSession(Stage& stage, std::string_view script);
    // The next line that holds a command, read as the walk reaches it: opening a long replay
    // costs nothing more than its copy. Nothing once the script ends, or at a line that does
    // not read (which the check has refused before).
    std::optional<Command> nextCommand();
    std::int64_t target(std::int64_t realMs) const;
    void rebase(std::int64_t realMs, std::int64_t gameMs);
    int realDelay(std::int64_t gameMs) const;
    void finish();

    ScriptRun run_;
    Stage& stage_;
    std::string script_;
    std::size_t at_ = 0;
    int number_ = 0;
    bool started_ = false;
    bool stopped_ = false;
    bool ended_ = false;
    bool toEnd_ = false;
    bool paused_ = false;
    int depth_ = 0;
    int speed_ = 1;
    // Game time `baseGame_` was reached at real time `baseReal_`.
    std::int64_t baseGame_ = 0;
    std::int64_t baseReal_ = 0;
    // The latest real time any call of advance() was given.
    std::int64_t latestReal_ = 0;
};

} // namespace quorvel::replay
