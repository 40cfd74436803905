// ScriptRun: the one walker of a script's commands, for quorvel-sim, a replay's check and its
// playback alike.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "replay/script.h"
#include "replay/scripted_window.h"

namespace quorvel::replay {

// What a run does with the lines that reach outside the game. Without one, `dump` prints
// nothing and `image` writes nothing: a replay checked or played back touches no file.
class ScriptOutput {
  public:
    virtual ~ScriptOutput() = default;
    // The `state` line.
    virtual void dump(ScriptedWindow& window) = 0;
    // The back buffer as the file `name`; the reason it could not be, or empty.
    virtual std::string image(const Canvas& backBuffer, const std::string& name) = 0;
};

// One run of one program, as a fresh process would start it.
class ScriptRun {
  public:
    // Trace lines go to `trace` (none when null).
    explicit ScriptRun(TraceSink* trace = nullptr, ScriptOutput* output = nullptr);
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;

    // One line, without its line feed, its wait run through. False once a bad line has
    // stopped the run.
    bool runLine(std::string_view line);

    // The same, for a walker that runs waits itself: the command of line `line` begun. A
    // `wait` is left under way as wait(); once the window has ended it, endWait(). False
    // once a bad line has stopped the run.
    bool begin(const Command& command, int line);
    Hold* wait() { return wait_ ? &*wait_ : nullptr; }
    bool endWait();

    // Set when a bad line stopped the run.
    const std::optional<ScriptError>& error() const { return error_; }
    bool started() const { return started_; }
    bool ended() const { return ended_; }
    int exitCode() const { return window_.quitCode(); }
    ScriptedWindow& window() { return window_; }
    const ScriptedWindow& window() const { return window_; }

  private:
    std::string refusal(const Command& command) const;
    void execute(const Command& command);
    void start();
    void finishCommand();
    bool fail(int line, std::string reason);
    // A box's answer that did not fit stops the run at its line.
    bool misfit();

    ScriptedWindow window_;
    ScriptOutput* output_;
    int line_ = 0;
    bool started_ = false;
    bool ended_ = false;
    bool commandSeen_ = false;
    std::optional<Hold> wait_;
    std::optional<ScriptError> error_;
};

} // namespace quorvel::replay
