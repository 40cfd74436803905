// Engine: runs a script against the real game on a SimHost, one line at a time.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "app/sim/script.h"
#include "app/sim/sim_host.h"

namespace quorvel::sim {

// One run of one program, as a fresh process would start it.
class Engine {
  public:
    // The score file lives in `scoreDir`; trace lines go to `trace` (none when null).
    Engine(std::string scoreDir, std::ostream* trace);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One line, without its line feed. False once a bad line has stopped the run.
    bool runLine(std::string_view line);
    // Every line of `script`; false when a bad line stopped it.
    bool run(std::istream& script);

    // Set when a bad line stopped the run.
    const std::optional<ScriptError>& error() const { return error_; }
    bool started() const { return started_; }
    bool ended() const { return ended_; }
    int exitCode() const { return host_.quitCode(); }
    SimHost& host() { return host_; }

  private:
    // The Game's back buffer; null when there is none.
    const Canvas* backBuffer() const;
    std::string refusal(const Command& command) const;
    void execute(const Command& command);
    void start();
    void finishCommand();
    void dumpState();
    bool fail(int line, std::string reason);

    SimHost host_;
    int line_ = 0;
    bool started_ = false;
    bool ended_ = false;
    std::optional<ScriptError> error_;
};

// The `state` line: the Game's fields and the program's values, at the host's time.
void appendState(JsonLine& line, SimHost& host);

} // namespace quorvel::sim
