// WebHost: the Host in a browser page. The page queues the window's messages; the program's
// loop and every modal box are ordinary C++ loops over one awaited "next message" import.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "program/program.h"
#include "program/pump.h"
#include "seam/host.h"

namespace quorvel {

// What the page queues, in the order it happened.
enum class MessageKind { Timer = 1, Paint = 2, Click = 3, Command = 4, Close = 5, Answer = 6 };

struct Message {
    MessageKind kind;
    int a = 0; // click x, command id, or the answering box
    int b = 0; // click y, or the answer
};

class WebHost final : public Host {
  public:
    // Creation, the first paint, the message loop and the steps after it. Returns the
    // exit code. `started`, when given, is called once the first paint is done.
    int run(const std::function<void(Program&)>& started = {});

    Size clientSize() override;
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
    std::int64_t clockMs() override;
    OpenedFile openScoreFile(FileOpen how) override;

  private:
    Message next();
    // The program the page's messages go to.
    Program program_;
    Pump pump_{program_, *this};
    // One message, in whichever loop runs; while a box is open the window is disabled and
    // takes no clicks or commands.
    void dispatch(const Message& message, bool windowEnabled);
    // A box's nested loop: timers and paints go on until the page answers box `box`.
    int waitForAnswer(int box);

    bool destroyed_ = false;
    // A close that arrived under a box waits for the program's own loop.
    bool closePending_ = false;
    int quitCode_ = 0;
    int nextBox_ = 1;
    std::map<int, int> answers_;
};

} // namespace quorvel
