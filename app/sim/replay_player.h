// ReplayPlayer: a replay played back in a front end's own window, at the game's speed.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "app/sim/script.h"
#include "app/sim/sim_host.h"
#include "program/pump.h"
#include "seam/forwarding_host.h"

namespace quorvel::sim {

// The window as a replay's program sees it: the real one for the timer, the picture and the
// sounds, but the script's box outcomes, a scratch score file in memory that starts empty
// (as quorvel-sim's own), no menu marks and no quit: the player's own game, options and
// scores are left as they are.
class ReplayWindow final : public ForwardingHost {
  public:
    // `hold` runs the window's own loop, timers and paints only, for that many real ms.
    using Hold = std::function<void(int ms)>;
    ReplayWindow(Host& window, Hold hold) : ForwardingHost(window), hold_(std::move(hold)) {}

    Size client = CLIENT_SIZE;
    std::uint32_t clockBase = 0;
    std::array<bool, 4> soundMissing{};
    Pump* pump = nullptr;
    bool quit = false;

    void queueAnswer(BoxAnswer answer, std::int64_t holdMs) {
        answers_.push_back({answer, holdMs});
    }
    void queueName(std::optional<std::string> text) { names_.push_back(std::move(text)); }

    Size clientSize() override { return client; }
    void checkMenuItem(int, bool) override {}
    std::optional<SoundClip> loadSound(int id) override;
    BoxAnswer messageBox(const std::string& text, const std::string& caption,
                         BoxButtons buttons) override;
    std::optional<std::string> askName(const std::string& prefill) override;
    void postQuit(int code) override;
    std::uint32_t calendarSeconds() override;
    OpenedFile openScoreFile(FileOpen how) override;
    // The replay's file is in memory: the player's folder is not its to tidy.
    void removeScoreFileLeftovers() override {}

  private:
    struct Answer {
        BoxAnswer answer;
        std::int64_t holdMs;
    };
    Hold hold_;
    std::deque<Answer> answers_;
    std::deque<std::optional<std::string>> names_;
    std::optional<std::vector<std::uint8_t>> scores_;
};

class ReplayPlayer {
  public:
    // Checks `script` as quorvel-sim runs it: refused with the line it stops at, or a player
    // ready to play it on `window`.
    static std::variant<std::unique_ptr<ReplayPlayer>, ScriptError>
    open(std::string_view script, Host& window, ReplayWindow::Hold hold);

    // While the replay plays, the window's timer ticks and repaints go to this pump; its own
    // presses, commands and keys go nowhere.
    Pump& pump() { return pump_; }
    // Runs the script as far as the game time has come: call it once to start, then after
    // each tick delivered to pump() and whenever the delay it returned has passed. Returns
    // the real ms until it wants to be called next, or nothing once the replay has ended
    // (its last line run, or its program ended).
    std::optional<int> advance();
    bool ended() const { return next_ >= commands_.size() || window_.quit; }
    // The replay's program, to read its game and board.
    const Program& program() const { return program_; }

  private:
    ReplayPlayer(Host& window, ReplayWindow::Hold hold, std::vector<Command> commands);
    void run(const Command& command);
    void start();

    ReplayWindow window_;
    Program program_;
    Pump pump_{program_, window_};
    std::vector<Command> commands_;
    std::size_t next_ = 0;
    bool started_ = false;
    bool running_ = false;
    // The game time the next command is due at, as quorvel-sim's clock would show it.
    std::int64_t due_ = 0;
};

} // namespace quorvel::sim
