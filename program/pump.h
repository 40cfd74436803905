// Pump: the order in which a window's messages reach the Program, the same on every front end.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "program/game_clock.h"
#include "program/program.h"
#include "program/recorder.h"
#include "seam/forwarding_host.h"

namespace quorvel {

// A message from the window system. A new kind is one enumerator here and one case in
// Pump::handlingOf, which holds its handler and, for an input the player makes, its line in a
// replay (which the replay layer reads back: replay/script.cpp, replay/walker.cpp).
struct WindowMessage {
    enum class Kind {
        Create,
        Paint,
        Timer,
        LeftButton,
        Command,
        Destroy,
        AfterLoop,
        Key,          // `key`
        PlayBoard,    // a new game on `board`
        TodaysBoard,  // a new game on the board of the current UTC day
        WindowHidden, // the window minimised or hidden (id 1), or shown again (id 0)
        DialogShown,  // a dialog of the front end's own opened (id 1) or closed (id 0)
    };
    Kind kind;
    int x = 0; // LeftButton, as the platform decodes the press
    int y = 0;
    int id = 0; // Command
    Key key = Key::Space;
    std::uint32_t board = 0;
};

// Sees every message as it reaches the program, the nested loops' included.
class MessageObserver {
  public:
    virtual ~MessageObserver() = default;
    virtual void beforeMessage(const WindowMessage&) {}
    virtual void afterMessage(const WindowMessage&) {}
};

// Each host feeds its platform's events in and the pump hands them on in the Windows
// program's order: a pending repaint before the next message and after each, the first paint
// at once, a tick of a timer that was set anew or stopped meanwhile dropped, nothing once
// quit is posted. The program sees the pump as its window, so the pump learns of every
// repaint request, timer change, box and quit on their way to the host; from them it keeps
// the game time and the record of the game in play, the same way on every front end.
class Pump final : public ForwardingHost {
  public:
    Pump(Program& program, Host& window) : ForwardingHost(window), program_(program) {}

    // The window's creation, which the program never refuses.
    void create();
    // The window shown: its first paint comes at once and sets up the first game.
    void showWindow();
    // One message of any kind but Create, Destroy and AfterLoop, by the rules above.
    void deliver(const WindowMessage& message);
    // The window destroyed: at once, whatever is pending.
    void destroy();
    // After the message loop, either way out.
    void afterLoop();
    // The pending repaint, and any that it leaves pending; nothing once quit is posted.
    void deliverRepaints();
    // A repaint asked for past the pump (the window uncovered, a handler called directly).
    void requestRepaint() { repaintPending_ = true; }

    bool repaintPending() const { return repaintPending_; }
    bool quitPosted() const { return quitPosted_; }
    // Inside a handler a repaint asked for follows its return; outside, a host posts one.
    bool handling() const { return depth_ > 0; }
    void setObserver(MessageObserver* observer) { observer_ = observer; }

    // The record and game time of `other`, whose program's game this pump's program has
    // adopted: the game goes on in this window's time, at `otherReal` in `other`'s.
    void adopt(Pump& other, std::int64_t otherReal);

    // The game in play, or the last one, as a quorvel-sim script that replays it.
    std::string replayScript();
    // Game time now, in milliseconds since the program started. The game reads it as its
    // clock, so a pause keeps the rest of the timer's period in game time, as a replay does.
    std::int64_t clockMs() override { return clock_.now(realMs()); }

    void setTimer(int ms) override;
    void killTimer() override;
    void invalidate() override;
    void postQuit(int code) override;
    BoxAnswer messageBox(const std::string& text, const std::string& caption,
                         BoxButtons buttons) override;
    std::optional<std::string> askName(const std::string& prefill) override;
    void sleepMs(int ms) override;

  private:
    // The message's own handler, seen by the observer.
    bool handle(const WindowMessage& message);
    // What a message does: the program's handler (false only for a refused creation), and
    // for an input the player makes, the line a replay holds for it.
    struct Handling {
        Handling(std::function<bool()> handler, std::optional<std::string> replayLine = {})
            : run(std::move(handler)), line(std::move(replayLine)) {}
        std::function<bool()> run;
        std::optional<std::string> line;
    };
    Handling handlingOf(const WindowMessage& message);
    bool handle(const WindowMessage& message, const Handling& handling);
    // A new game started, or the one in play ended, by the handler just run.
    void noticeGame();
    std::int64_t realMs() { return ForwardingHost::clockMs(); }
    // Game time stands still while one of these lives, from the first to the last.
    class Frozen {
      public:
        explicit Frozen(Pump& pump);
        ~Frozen();
        Frozen(const Frozen&) = delete;
        Frozen& operator=(const Frozen&) = delete;

      private:
        Pump& pump_;
    };
    // A box's wait: game time runs meanwhile, whatever freezes it, which hold again after.
    template <typename Wait> auto whileTimeRuns(Wait wait) {
        const int frozen = std::exchange(frozen_, 0);
        clock_.resume(realMs());
        auto result = wait();
        clock_.pause(realMs());
        frozen_ = frozen;
        return result;
    }

    Program& program_;
    MessageObserver* observer_ = nullptr;
    bool repaintPending_ = false;
    bool quitPosted_ = false;
    // Counts the timer's changes, so a tick knows whether its timer is still the one running.
    unsigned timerGeneration_ = 0;
    int depth_ = 0;
    GameClock clock_;
    int frozen_ = 0;
    Recorder recorder_;
    std::uint32_t gamesSeen_ = 0;
};

// A box's answer as scripts and traces spell it: ok, yes or no.
const char* answerWord(BoxAnswer answer);

} // namespace quorvel
