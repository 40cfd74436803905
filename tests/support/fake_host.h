// FakeHost: a Host that records what the game asks of it, for unit tests.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "seam/host.h"
#include "tests/support/memory_file.h"

namespace quorvel::testing {

class FakeHost : public Host {
  public:
    Size client = CLIENT_SIZE;
    std::uint32_t calendar = 0;
    std::int64_t clock = 0; // clockMs
    std::set<int> missingSounds;
    bool sheetMissing = false;

    // What happened, in order: "set-timer 1000", "kill-timer", "invalidate", "present",
    // "check 32775 1", "sound 130 once", "stop-sound", "sleep 500", "box <caption>",
    // "dialog", "quit 0".
    std::vector<std::string> log;
    std::optional<int> timer;
    int presents = 0;
    std::vector<Canvas> presented; // only kept when keepPresented is set
    bool keepPresented = false;
    std::map<int, bool> checks;

    std::deque<BoxAnswer> boxAnswers; // default: OK, or Yes
    std::deque<std::optional<std::string>> names;
    std::vector<std::string> boxTexts;
    std::function<void()> onBox; // runs while a box is open (a nested loop's messages)

    // Score file in memory; nullopt = no file. failOpen makes every open fail as if there
    // were none; readOnly refuses every open for writing as a read-only file is refused.
    std::optional<std::vector<std::uint8_t>> scoreFile;
    bool failOpen = false;
    bool readOnly = false;
    // Every open refused for this reason (a file there that cannot be used); CreateNew
    // refused for its own (no file can be made).
    std::optional<FileFault> openFault;
    std::optional<FileFault> createFault;
    // Refusals of the system while the file is open.
    InjectedFaults faults;
    // Runs before each open, as another running copy might meanwhile; true refuses this
    // open, as a file held elsewhere past the wait is refused.
    std::function<bool(FileOpen)> beforeOpen;
    // Each write and flush of the file, in order: "write 52", "flush".
    std::vector<std::string> fileLog;

    void clearLog() { log.clear(); }
    int count(const std::string& entry) const;

    Size clientSize() override { return client; }
    void setTimer(int ms) override;
    void killTimer() override;
    void invalidate() override { log.push_back("invalidate"); }
    void present(const Canvas& canvas) override;
    void checkMenuItem(int id, bool checked) override;
    ByteView sheetResource() override;
    std::optional<SoundClip> loadSound(int id) override;
    void playSound(const SoundClip& clip, SoundMode mode) override;
    void stopSound() override { log.push_back("stop-sound"); }
    BoxAnswer messageBox(const std::string& text, const std::string& caption,
                         BoxButtons buttons) override;
    std::optional<std::string> askName(const std::string& prefill) override;
    void sleepMs(int ms) override { log.push_back("sleep " + std::to_string(ms)); }
    void postQuit(int code) override { log.push_back("quit " + std::to_string(code)); }
    std::uint32_t calendarSeconds() override { return calendar; }
    std::int64_t clockMs() override { return clock; }
    OpenedFile openScoreFile(FileOpen how) override;

  private:
    InjectedFaults readOnlyFaults_;
};

} // namespace quorvel::testing
