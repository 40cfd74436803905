// Engine: quorvel-sim's run of a script, the replay layer's walker with the simulator's files.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "replay/walker.h"

namespace quorvel::sim {

using replay::ScriptedWindow;
using replay::ScriptError;

class Engine final : public replay::ScriptOutput {
  public:
    // The score file lives in `scoreDir`; trace lines go to `trace` (none when null). An
    // `image` line writes its file into `imageDir` only; without one it writes nothing and
    // says so once on `notes`.
    Engine(std::string scoreDir, std::ostream* trace, std::optional<std::string> imageDir = {},
           std::ostream* notes = nullptr);

    bool runLine(std::string_view line) { return run_.runLine(line); }
    // Every line of `script`; false when a bad line stopped it.
    bool run(std::istream& script);

    const std::optional<ScriptError>& error() const { return run_.error(); }
    bool started() const { return run_.started(); }
    bool ended() const { return run_.ended(); }
    int exitCode() const { return run_.exitCode(); }
    ScriptedWindow& host() { return run_.window(); }

    void dump(ScriptedWindow& window) override;
    std::string image(const Canvas& backBuffer, const std::string& name) override;

  private:
    // The trace on its stream.
    class StreamSink final : public replay::TraceSink {
      public:
        explicit StreamSink(std::ostream& stream) : stream_(stream) {}
        void write(std::string_view line) override { stream_ << line; }

      private:
        std::ostream& stream_;
    };

    std::string scoreFilePath_;
    std::optional<std::string> imageDir_;
    std::ostream* notes_;
    bool imageNoted_ = false;
    std::optional<StreamSink> trace_;
    replay::ScriptRun run_;
};

// The `state` line: the Game's fields and the program's values, at the window's time; the
// score file is the window's copy in memory, or the file at `scoreFilePath`.
void appendState(replay::JsonLine& line, ScriptedWindow& window, const std::string& scoreFilePath);

// Whether `name` is a plain file name: no folder in it, not "." or "..", not empty.
bool plainFileName(std::string_view name);

} // namespace quorvel::sim
