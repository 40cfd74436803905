// SdlSound: the audio subsystem alone, one device at the clips' format while sound plays.
#include "app/qt/sdl_sound.h"

#include "app/qt/sdl_library.h"

#include "app/qt/quit_signals.h"

#include <fstream>
#include <string>

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

namespace quorvel {

void SoundVoice::start(const std::vector<std::uint8_t>* samples, bool loop) {
    samples_ = samples && !samples->empty() ? samples : nullptr;
    position_ = 0;
    loop_ = loop;
}

void SoundVoice::fill(std::uint8_t* out, std::size_t length) {
    std::size_t done = 0;
    while (done < length && samples_) {
        const std::size_t n = std::min(length - done, samples_->size() - position_);
        std::memcpy(out + done, samples_->data() + position_, n);
        done += n;
        position_ += n;
        if (position_ == samples_->size()) {
            position_ = 0;
            if (!loop_)
                samples_ = nullptr;
        }
    }
    std::memset(out + done, SOUND_SILENCE, length - done);
}

namespace {

std::uint32_t little(ByteView bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int k = size - 1; k >= 0; --k)
        value = value << 8 | bytes[at + k];
    return value;
}

bool tagIs(ByteView bytes, std::size_t at, const char* tag) {
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

} // namespace

std::vector<std::uint8_t> decodeWave(ByteView wav) {
    if (wav.size() < 12 || !tagIs(wav, 0, "RIFF") || !tagIs(wav, 8, "WAVE"))
        return {};
    bool formatFits = false;
    // Chunks follow one another, each padded to an even size.
    for (std::size_t at = 12; at + 8 <= wav.size();) {
        const std::size_t size = little(wav, at + 4, 4);
        const std::size_t body = at + 8;
        if (size > wav.size() - body)
            return {};
        if (tagIs(wav, at, "fmt ") && size >= 16)
            formatFits = little(wav, body, 2) == 1 && little(wav, body + 2, 2) == 1 &&
                         little(wav, body + 4, 4) == SOUND_RATE && little(wav, body + 14, 2) == 8;
        if (tagIs(wav, at, "data"))
            return formatFits
                       ? std::vector<std::uint8_t>(wav.begin() + body, wav.begin() + body + size)
                       : std::vector<std::uint8_t>{};
        at = body + size + (size & 1);
    }
    return {};
}

// The few SDL calls the sound makes, looked up in the library once.
struct SdlApi {
    decltype(&SDL_SetHint) setHint;
    decltype(&SDL_SetHintWithPriority) setHintWithPriority;
    decltype(&SDL_InitSubSystem) initSubSystem;
    decltype(&SDL_QuitSubSystem) quitSubSystem;
    decltype(&SDL_Quit) quit;
    decltype(&SDL_OpenAudioDevice) openAudioDevice;
    decltype(&SDL_CloseAudioDevice) closeAudioDevice;
    decltype(&SDL_PauseAudioDevice) pauseAudioDevice;
    decltype(&SDL_LockAudioDevice) lockAudioDevice;
    decltype(&SDL_UnlockAudioDevice) unlockAudioDevice;
    decltype(&SDL_GetAudioDeviceStatus) getAudioDeviceStatus;
};

namespace {

const SdlApi* loadSdl() {
    static const std::optional<SdlApi> api = []() -> std::optional<SdlApi> {
        void* library = sdlLibrary();
        if (!library)
            return std::nullopt;
        SdlSymbols symbol(library);
        SdlApi sdl{};
        symbol(sdl.setHint, "SDL_SetHint");
        symbol(sdl.setHintWithPriority, "SDL_SetHintWithPriority");
        symbol(sdl.initSubSystem, "SDL_InitSubSystem");
        symbol(sdl.quitSubSystem, "SDL_QuitSubSystem");
        symbol(sdl.quit, "SDL_Quit");
        symbol(sdl.openAudioDevice, "SDL_OpenAudioDevice");
        symbol(sdl.closeAudioDevice, "SDL_CloseAudioDevice");
        symbol(sdl.pauseAudioDevice, "SDL_PauseAudioDevice");
        symbol(sdl.lockAudioDevice, "SDL_LockAudioDevice");
        symbol(sdl.unlockAudioDevice, "SDL_UnlockAudioDevice");
        symbol(sdl.getAudioDeviceStatus, "SDL_GetAudioDeviceStatus");
        if (!symbol.found())
            return std::nullopt;
        return sdl;
    }();
    return api ? &*api : nullptr;
}

} // namespace

SdlSound::SdlSound(int idleCloseMs) {
    settleTimer_.setSingleShot(true);
    settleTimer_.callOnTimeout([this] { settle(); });
    idleTimer_.setSingleShot(true);
    idleTimer_.setInterval(idleCloseMs);
    idleTimer_.callOnTimeout([this] { close(); });
}

SdlSound::~SdlSound() {
    close();
    // Audio is all that SDL runs here; quitting it whole also frees the hints.
    if (sdl_)
        sdl_->quit();
}

bool SdlSound::hasSoundCard() {
    // The kernel's list of cards; it reads "--- no soundcards ---" when there are none.
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}

bool SdlSound::openDevice() {
    if (device_ != 0)
        return true;
    if (!sdl_)
        sdl_ = loadSdl();
    if (!sdl_)
        return false;
    const SdlApi& sdl = *sdl_;
    // Ctrl+C and the like end the program as usual, not through SDL.
    sdl.setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl.setHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "quorvel");
    // Without a sound card ALSA finds nothing and says so, line after line, on standard
    // error: only the sound servers are asked then. SDL_AUDIODRIVER still wins.
    if (!hasSoundCard())
        sdl.setHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
    SDL_AudioSpec wanted{};
    wanted.freq = SOUND_RATE;
    wanted.format = AUDIO_U8;
    wanted.channels = 1;
    wanted.samples = 256;
    wanted.callback = &SdlSound::callback;
    wanted.userdata = this;
    auto open = [&] {
        if (sdl.initSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        // No allowed changes: SDL converts to the hardware, the callback keeps 8000 Hz U8.
        device_ = sdl.openAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        return device_ != 0;
    };
    if (!open()) {
        // No usable device or sound server: play into SDL's silent driver instead, so the
        // game-over sound still takes its time.
        sdl.quitSubSystem(SDL_INIT_AUDIO);
        sdl.setHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!open()) {
            sdl.quitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
    }
    return true;
}

void SdlSound::close() {
    settleTimer_.stop();
    idleTimer_.stop();
    if (device_ == 0)
        return;
    sdl_->closeAudioDevice(device_);
    device_ = 0;
    voice_.stop();
    sdl_->quitSubSystem(SDL_INIT_AUDIO);
}

SdlSound::State SdlSound::state() const {
    if (device_ == 0)
        return State::Closed;
    return sdl_->getAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING ? State::Playing
                                                                    : State::Paused;
}

void SdlSound::callback(void* self, Uint8* stream, int length) {
    static_cast<SdlSound*>(self)->voice_.fill(stream, static_cast<std::size_t>(length));
}

const std::vector<std::uint8_t>& SdlSound::samplesOf(const SoundClip& clip) {
    auto found = decoded_.find(clip.wav.data());
    if (found == decoded_.end())
        found = decoded_.emplace(clip.wav.data(), decodeWave(clip.wav)).first;
    return found->second;
}

bool SdlSound::voicePlaying() {
    sdl_->lockAudioDevice(device_);
    const bool playing = voice_.playing();
    sdl_->unlockAudioDevice(device_);
    return playing;
}

void SdlSound::goQuiet() {
    // A paused device still runs SDL's thread; only closing it makes the program quiet.
    sdl_->pauseAudioDevice(device_, 1);
    settleTimer_.stop();
    idleTimer_.start();
}

void SdlSound::settle() {
    if (device_ == 0)
        return;
    // The device may have started late; look again shortly.
    if (voicePlaying())
        settleTimer_.start(20);
    else
        goQuiet();
}

void SdlSound::play(const SoundClip& clip, SoundMode mode) {
    const std::vector<std::uint8_t>& samples = samplesOf(clip);
    if (samples.empty() || !openDevice())
        return;
    sdl_->lockAudioDevice(device_);
    voice_.start(&samples, mode == SoundMode::Loop);
    sdl_->unlockAudioDevice(device_);
    idleTimer_.stop();
    settleTimer_.stop();
    sdl_->pauseAudioDevice(device_, 0);
    const auto length = std::chrono::milliseconds(samples.size() * 1000 / SOUND_RATE);
    if (mode == SoundMode::Once)
        settleTimer_.start(length + std::chrono::milliseconds(50));
    if (mode != SoundMode::Sync)
        return;
    // To its end: wait for the callback to have taken the last sample, with a bound so a
    // stalled device cannot hang the game.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(1000) + length;
    // A quit signal ends the wait: the program is going.
    while (voicePlaying() && Clock::now() < deadline && !QuitSignals::arrived())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    goQuiet();
}

void SdlSound::stop() {
    // Nothing open: nothing plays.
    if (device_ == 0)
        return;
    sdl_->lockAudioDevice(device_);
    voice_.stop();
    sdl_->unlockAudioDevice(device_);
    goQuiet();
}

} // namespace quorvel
