// The desktop sound: one voice, mixed in SDL2's audio callback, at the clips' own format.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <thread>
#include <vector>

#include "app/host.h"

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

// Decodes a RIFF WAVE image into samples at the device format; empty when it is no WAVE.
std::vector<std::uint8_t> decodeWave(ByteView wav);

class SdlSound {
  public:
    SdlSound();
    ~SdlSound();
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    void play(const SoundClip& clip, SoundMode mode);
    void stop();
    // True once a device, perhaps SDL's silent one, is open.
    bool hasDevice();

  private:
    void waitForDevice();
    void openDevice();
    const std::vector<std::uint8_t>& samplesOf(const SoundClip& clip);
    static void callback(void* self, Uint8* stream, int length);

    // Opening can take a while with some sound servers, so it runs beside the start-up.
    std::thread opener_;
    SDL_AudioDeviceID device_ = 0;
    SoundVoice voice_;
    std::map<const std::uint8_t*, std::vector<std::uint8_t>> decoded_;
};

} // namespace quorvel
