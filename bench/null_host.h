// NullHost: a Host that does nothing, so a benchmark measures the game alone.
#pragma once

#include "res/embedded.h"
#include "seam/host.h"

namespace quorvel::bench {

// Answers the game's calls at once with the emptiest valid reply: no sound clip, no name, no score
// file, Ok for a message box and a calendar that stands at 0. The client size and the embedded
// sprite sheet are real, so that the game has something to draw with. present copies no pixels; it
// keeps their address alone, which lasts no longer than the canvas's storage.
class NullHost : public Host {
  public:
    Size clientSize() override { return CLIENT_SIZE; }
    void setTimer(int) override {}
    void killTimer() override {}
    void invalidate() override {}
    void present(const Canvas& canvas) override { shown = canvas.pixels.data(); }
    void checkMenuItem(int, bool) override {}
    ByteView sheetResource() override { return embeddedSheet(); }
    std::optional<SoundClip> loadSound(int) override { return std::nullopt; }
    void playSound(const SoundClip&, SoundMode) override {}
    void stopSound() override {}
    BoxAnswer messageBox(const std::string&, const std::string&, BoxButtons) override {
        return BoxAnswer::Ok;
    }
    std::optional<std::string> askName(const std::string&) override { return std::nullopt; }
    void sleepMs(int) override {}
    void postQuit(int) override {}
    std::uint32_t calendarSeconds() override { return 0; }
    OpenedFile openScoreFile(FileOpen) override { return nullptr; }

    const Pixel* shown = nullptr;
};

} // namespace quorvel::bench
