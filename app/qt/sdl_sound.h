// The desktop sound: one voice, mixed in SDL2's audio callback, at the clips' own format.
#pragma once

#include <QTimer>
#include <SDL_audio.h>

#include <cstdint>
#include <map>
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

// The device is open only while the game makes sound: opened at the first play, paused as
// soon as nothing plays, closed with SDL's audio after a short quiet spell or at once when
// the sound is turned off. An idle SDL audio thread wakes some 30 times a second, and its
// device probing costs memory a silent game should not pay.
class SdlSound {
  public:
    // `idleCloseMs`: how long a paused device stays open, waiting for the next sound. Longer
    // than the countdown's second between ticks, so a countdown keeps one device.
    explicit SdlSound(int idleCloseMs = SOUND_IDLE_CLOSE_MS);
    ~SdlSound();
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    void play(const SoundClip& clip, SoundMode mode);
    void stop();
    // Closes the device now, as when the sound is turned off.
    void close();

    enum class State { Closed, Paused, Playing };
    State state() const;

    static constexpr int SOUND_IDLE_CLOSE_MS = 1500;

  private:
    bool openDevice();
    static bool hasSoundCard();
    void goQuiet();
    void settle();
    bool voicePlaying();
    const std::vector<std::uint8_t>& samplesOf(const SoundClip& clip);
    static void callback(void* self, Uint8* stream, int length);

    // SDL is loaded at the first play: linking it would load its ~30 libraries at start-up,
    // and a game played without sound never needs them.
    const SdlApi* sdl_ = nullptr;
    SDL_AudioDeviceID device_ = 0;
    SoundVoice voice_;
    std::map<const std::uint8_t*, std::vector<std::uint8_t>> decoded_;
    // At the expected end of a clip played once: pause when it is done.
    QTimer settleTimer_;
    // Closes a device that has stayed paused.
    QTimer idleTimer_;
};

} // namespace quorvel
