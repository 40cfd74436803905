// SimHost: the Host on a virtual clock, with the dispatcher that delivers its messages.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/json.h"
#include "app/sim/screen.h"
#include "program/program.h"
#include "program/pump.h"
#include "seam/host.h"

namespace quorvel::sim {

// Thrown from a box whose queued answer does not fit its buttons; the run stops there,
// before the box has any effect.
struct ScriptError {
    int line;
    std::string reason;
};

class SimHost final : public Host {
  public:
    // Trace lines go to `trace`; without one none are made, and no screen is hashed.
    SimHost(std::string scoreDir, std::ostream* trace);

    // The window to be: set before the program starts.
    Size client = CLIENT_SIZE;
    std::uint32_t clockBase = 0;
    std::array<bool, 4> soundMissing{}; // by resource id - IDW_TICK
    // When set, the score file is this copy in memory (none while it holds nothing), and
    // the directory is never touched: how a front end checks a replay.
    std::optional<std::optional<std::vector<std::uint8_t>>> scratchScoreFile;
    // A replay being checked: it writes no image, and an answer that does not fit its box
    // stops the run at that line without unwinding the game (the page's build has no
    // exceptions to catch); the rest of that line's run is thrown away with the engine.
    bool checkOnly = false;
    std::optional<ScriptError> misfit;

    void queueAnswer(BoxAnswer answer, std::int64_t holdMs, int line);
    void queueName(std::optional<std::string> text);
    // Answers queued and not yet taken by a box.
    std::size_t queuedAnswers() const { return answers_.size(); }
    void setObserver(MessageObserver* observer) { pump.setObserver(observer); }

    // The program the messages go to, through the pump every front end shares.
    Program program;
    Pump pump{program, *this};

    // One message to its handler; true but for a window creation that failed.
    bool dispatch(const WindowMessage& message);
    // The pending repaint, and any that it leaves pending; nothing once quit is posted.
    void deliverRepaints();
    // Virtual time runs to `end`: every timer due by then, each followed by the repaints.
    void runUntil(std::int64_t end);

    std::int64_t now() const { return now_; }
    bool quitPosted() const { return quitCode_.has_value(); }
    int quitCode() const { return quitCode_.value_or(0); }
    std::optional<int> timerPeriod() const;
    const std::string& scoreFilePath() const { return scoreFilePath_; }

    bool tracing() const { return trace_ != nullptr; }
    // The screen key of a back buffer.
    std::string screenText(const Canvas& canvas) { return hashText(hasher_.hash(canvas)); }
    void emit(JsonLine& line);

    Size clientSize() override { return client; }
    void setTimer(int ms) override;
    void killTimer() override;
    void invalidate() override;
    void present(const Canvas& backBuffer) override;
    void checkMenuItem(int id, bool checked) override;
    ByteView sheetResource() override;
    std::optional<SoundClip> loadSound(int id) override;
    void playSound(const SoundClip& clip, SoundMode mode) override;
    void stopSound() override;
    BoxAnswer messageBox(const std::string& text, const std::string& caption,
                         BoxButtons buttons) override;
    std::optional<std::string> askName(const std::string& prefill) override;
    void sleepMs(int ms) override;
    void postQuit(int code) override;
    std::uint32_t calendarSeconds() override;
    std::int64_t clockMs() override { return now_; }
    OpenedFile openScoreFile(FileOpen how) override;

  private:
    struct Timer {
        int period;
        std::int64_t due;
    };
    struct QueuedAnswer {
        BoxAnswer answer;
        std::int64_t holdMs;
        int line;
    };

    std::string scoreFilePath_;
    std::ostream* trace_;
    std::int64_t now_ = 0;
    std::optional<Timer> timer_;
    std::optional<int> quitCode_;
    std::deque<QueuedAnswer> answers_;
    std::deque<std::optional<std::string>> names_;
    ScreenHasher hasher_;
};

} // namespace quorvel::sim
