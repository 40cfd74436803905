// ForwardingHost: a Host that hands every request to another, for wrappers that change a few.
#pragma once

#include "seam/host.h"

namespace quorvel {

// Implements Host by passing each call to the wrapped host and returning its answer unchanged, so
// a derived class overrides just the requests it alters and reaches the original through inner().
// It holds a reference and owns nothing, so the wrapped host must outlive it. Calls the wrapped
// host makes on itself do not come back through the wrapper.
class ForwardingHost : public Host {
  public:
    explicit ForwardingHost(Host& inner) : inner_(inner) {}

    Size clientSize() override { return inner_.clientSize(); }
    void setTimer(int ms) override { inner_.setTimer(ms); }
    void killTimer() override { inner_.killTimer(); }
    void invalidate() override { inner_.invalidate(); }
    void present(const Canvas& backBuffer) override { inner_.present(backBuffer); }
    void checkMenuItem(int id, bool checked) override { inner_.checkMenuItem(id, checked); }
    ByteView sheetResource() override { return inner_.sheetResource(); }
    std::optional<SoundClip> loadSound(int id) override { return inner_.loadSound(id); }
    void playSound(const SoundClip& clip, SoundMode mode) override { inner_.playSound(clip, mode); }
    void stopSound() override { inner_.stopSound(); }
    BoxAnswer messageBox(const std::string& text, const std::string& caption,
                         BoxButtons buttons) override {
        return inner_.messageBox(text, caption, buttons);
    }
    std::optional<std::string> askName(const std::string& prefill) override {
        return inner_.askName(prefill);
    }
    void sleepMs(int ms) override { inner_.sleepMs(ms); }
    void postQuit(int code) override { inner_.postQuit(code); }
    std::uint32_t calendarSeconds() override { return inner_.calendarSeconds(); }
    // Host has a default for this method, so without the override the code would still compile but
    // the clock would stand at 0, whatever the wrapped host offers. The same holds for
    // removeScoreFileLeftovers, storedName and shownName.
    std::int64_t clockMs() override { return inner_.clockMs(); }
    OpenedFile openScoreFile(FileOpen how) override { return inner_.openScoreFile(how); }
    void removeScoreFileLeftovers() override { inner_.removeScoreFileLeftovers(); }
    std::string storedName(std::string_view typed) const override {
        return inner_.storedName(typed);
    }
    std::string shownName(std::string_view stored) const override {
        return inner_.shownName(stored);
    }

  protected:
    // Const, yet it gives a Host that can be changed, because constness does not pass through a
    // reference member.
    Host& inner() const { return inner_; }

  private:
    Host& inner_;
};

} // namespace quorvel
