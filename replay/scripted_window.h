// ScriptedWindow: the window a script's program runs in, on a virtual clock, with its boxes'
// outcomes queued by the script: quorvel-sim's window, and the one a replay plays back in.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program/program.h"
#include "program/pump.h"
#include "replay/json.h"
#include "replay/screen.h"
#include "seam/host.h"

namespace quorvel::replay {

// Where a run's trace lines go, each with its line feed: quorvel-sim writes them to its
// standard output. No stream is named here, so a front end that plays replays back links none.
class TraceSink {
  public:
    virtual ~TraceSink() = default;
    virtual void write(std::string_view line) = 0;
};

// Why a script stopped: its line, and the reason in quorvel-sim's words.
struct ScriptError {
    int line;
    std::string reason;
};

// A box of the replay's game, as the front end shows it while the replay plays.
struct ShownBox {
    std::string text;
    std::string caption;
    BoxButtons buttons;
    BoxAnswer answer; // the answer it will close with
};

// What a front end's window does for a replay playing back in it: shows its picture, plays
// its sounds and holds its boxes. Nothing else of the replay's program reaches the window:
// not the timer, the menu's marks, the score file or a quit.
class Stage {
  public:
    virtual ~Stage() = default;
    virtual void present(const Canvas& backBuffer) = 0;
    virtual void playSound(const SoundClip& clip, SoundMode mode) = 0;
    virtual void stopSound() = 0;
    // The replay's game waits a while in real time inside one of its handlers: a box held
    // open (`box` set; show it over the window, answering nothing) or the pause before
    // "Game Over" (`box` empty). Run the window's own loop, calling the session's advance()
    // when it asks, until advance() returns nothing; then close the box and return.
    virtual void hold(const std::optional<ShownBox>& box) = 0;
};

// Time the program waits in its window, inside which the timer's ticks are delivered: a
// `wait`, a box held, the pause before "Game Over" (which delivers none).
struct Hold {
    std::int64_t end;
    bool ticks = true;
    bool done = false;
};

class ScriptedWindow final : public Host {
  public:
    // Trace lines go to `trace`; without one none are made, and no screen is hashed.
    explicit ScriptedWindow(TraceSink* trace = nullptr);

    // The window to be: set before the program starts.
    Size client = CLIENT_SIZE;
    std::uint32_t clockBase = 0;
    std::array<bool, 4> soundMissing{}; // by resource id - IDW_TICK
    // The score file on disk; unset, it is a copy in memory that starts with no file, and
    // no file is touched.
    std::function<OpenedFile(FileOpen)> scoreFileOnDisk;
    std::optional<std::vector<std::uint8_t>> scoreFileInMemory;
    // What a start does on disk before it opens the file; nothing for a copy in memory.
    std::function<void()> removeLeftoversOnDisk;

    // A replay playing back: its picture, sounds and holds go to `stage`. While `quiet`,
    // the stage is shown nothing and holds nothing (a replay played on to its end at once).
    Stage* stage = nullptr;
    bool quiet = false;

    void queueAnswer(BoxAnswer answer, std::int64_t holdMs, int line);
    void queueName(std::optional<std::string> text);
    // Answers queued and not yet taken by a box.
    std::size_t queuedAnswers() const { return answers_.size(); }
    void setObserver(MessageObserver* observer) { pump.setObserver(observer); }

    // The program the messages go to, through the pump every front end shares.
    Program program;
    Pump pump{program, *this};

    // One message to its handler.
    void dispatch(const WindowMessage& message);
    // The pending repaint, and any that it leaves pending; nothing once quit is posted.
    void deliverRepaints();

    // Holds: the innermost is the one that runs. begin() delivers the pending repaint;
    // step() delivers the hold's next tick, or ends it (false once it has ended).
    void begin(Hold& hold);
    bool step(Hold& hold);
    void end(Hold& hold);
    // When the hold's next event is due: its next tick, or its end.
    std::int64_t nextEvent(const Hold& hold) const;
    // Whether nothing on the board moves before the hold's end: no tick comes in it.
    bool still(const Hold& hold) const;
    // The hold run to its end at once.
    void runThrough(Hold& hold);
    // Virtual time runs to `end`, every tick due by then delivered.
    void runUntil(std::int64_t end);
    // The innermost hold; null when the program waits for the script's next line.
    Hold* innermost() { return holds_.empty() ? nullptr : holds_.back(); }
    // The innermost hold run by a stage's loop, which the session's advance() must not
    // pass; null outside every stage hold.
    Hold* stageHold() { return stageHold_; }

    // The run stops: from now on nothing is traced or shown, no tick is delivered, every
    // hold ends at once, every box closes at once and the score file cannot be opened, so
    // the handlers under way finish without a trace of their own. `error` says why a
    // script stopped, or is null when a replay was stopped by its player.
    void halt(std::optional<ScriptError> error);
    bool halted() const { return halted_; }
    const std::optional<ScriptError>& misfit() const { return misfit_; }

    std::int64_t now() const { return now_; }
    bool quitPosted() const { return quitCode_.has_value(); }
    int quitCode() const { return quitCode_.value_or(0); }
    std::optional<int> timerPeriod() const;
    // The Game's back buffer; null when there is none.
    const Canvas* backBuffer() const;

    bool tracing() const { return trace_ != nullptr && !halted_; }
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
    void removeScoreFileLeftovers() override {
        if (removeLeftoversOnDisk && !halted_)
            removeLeftoversOnDisk();
    }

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
    bool showing() const { return stage != nullptr && !quiet && !halted_; }
    // A hold inside a handler: run by the stage's loop while a replay is shown, else at once.
    void holdInHandler(Hold& hold, const std::optional<ShownBox>& box);

    TraceSink* trace_;
    std::int64_t now_ = 0;
    std::optional<Timer> timer_;
    std::optional<int> quitCode_;
    std::deque<QueuedAnswer> answers_;
    std::deque<std::optional<std::string>> names_;
    std::vector<Hold*> holds_;
    Hold* stageHold_ = nullptr;
    bool halted_ = false;
    std::optional<ScriptError> misfit_;
    ScreenHasher hasher_;
};

} // namespace quorvel::replay
