// The desktop sound: one voice, mixed in SDL2's audio callback, at the clips' own format.
#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <map>
#include <thread>
#include <vector>

#include "seam/host.h"

namespace quorvel {

// The clips are 8-bit unsigned mono at 8000 Hz, so the device is opened at exactly that
// and SDL converts to whatever the hardware takes.
constexpr int SOUND_RATE = 8000;
constexpr std::uint8_t SOUND_SILENCE = 0x80;

// The mixer's state: what the callback plays next. Not locked itself.
class SoundVoice {
  public:
    // `samples` must outlive the play; a null or empty clip only ends the current one.
    void start(const std::vector<std::uint8_t>* samples, bool loop);
    void stop() { samples_ = nullptr; }
    bool playing() const { return samples_ != nullptr; }
    // Fills `out` with the next samples, silence once a clip that does not loop is done.
    void fill(std::uint8_t* out, std::size_t length);

  private:
    const std::vector<std::uint8_t>* samples_ = nullptr;
    std::size_t position_ = 0;
    bool loop_ = false;
};

// The samples of a RIFF WAVE image in the device's format (PCM, 8-bit, mono, 8000 Hz);
// empty when it is no such file.
std::vector<std::uint8_t> decodeWave(ByteView wav);

struct SdlApi;

class SdlSound {
  public:
    SdlSound();
    ~SdlSound();
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // Opening can take a while with some sound servers; this starts it beside the game.
    // Without it the first play opens the device.
    void openInBackground();
    void play(const SoundClip& clip, SoundMode mode);
    void stop();
    // True once a device, perhaps SDL's silent one, is open.
    bool hasDevice();

  private:
    void waitForDevice();
    void openDevice();
    const std::vector<std::uint8_t>& samplesOf(const SoundClip& clip);
    static void callback(void* self, Uint8* stream, int length);

    // SDL is loaded with the device, beside the game: linking it would load its ~30
    // libraries before the window could show.
    const SdlApi* sdl_ = nullptr;

    bool opened_ = false;
    std::thread opener_;
    SDL_AudioDeviceID device_ = 0;
    SoundVoice voice_;
    std::map<const std::uint8_t*, std::vector<std::uint8_t>> decoded_;
};

} // namespace quorvel
