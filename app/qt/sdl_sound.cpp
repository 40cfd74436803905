// SdlSound: the audio subsystem alone, one device at the clips' format, silence without one.
#include "app/qt/sdl_sound.h"

#include <algorithm>
#include <chrono>
#include <cstring>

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

std::vector<std::uint8_t> decodeWave(ByteView wav) {
    std::vector<std::uint8_t> samples;
    SDL_RWops* source = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    if (!source)
        return samples;
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(source, 1, &spec, &buffer, &length))
        return samples;
    SDL_AudioCVT cvt;
    const int built =
        SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_U8, 1, SOUND_RATE);
    if (built == 0) {
        samples.assign(buffer, buffer + length);
    } else if (built > 0) {
        std::vector<std::uint8_t> work(static_cast<std::size_t>(length) * cvt.len_mult);
        std::memcpy(work.data(), buffer, length);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) == 0)
            samples.assign(work.begin(), work.begin() + cvt.len_cvt);
    }
    SDL_FreeWAV(buffer);
    return samples;
}

SdlSound::SdlSound() {
    opener_ = std::thread([this] { openDevice(); });
}

SdlSound::~SdlSound() {
    waitForDevice();
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::openDevice() {
    // The game's own handlers answer Ctrl+C and the like, not SDL.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "quorvel");
    SDL_AudioSpec wanted{};
    wanted.freq = SOUND_RATE;
    wanted.format = AUDIO_U8;
    wanted.channels = 1;
    wanted.samples = 256;
    wanted.callback = &SdlSound::callback;
    wanted.userdata = this;
    auto open = [&] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        // No allowed changes: SDL converts to the hardware, the callback keeps 8000 Hz U8.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        return device_ != 0;
    };
    if (!open()) {
        // No usable device or sound server: play into SDL's silent driver instead.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!open())
            return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

void SdlSound::waitForDevice() {
    if (opener_.joinable())
        opener_.join();
}

bool SdlSound::hasDevice() {
    waitForDevice();
    return device_ != 0;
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

void SdlSound::play(const SoundClip& clip, SoundMode mode) {
    if (!hasDevice())
        return;
    const std::vector<std::uint8_t>& samples = samplesOf(clip);
    SDL_LockAudioDevice(device_);
    voice_.start(&samples, mode == SoundMode::Loop);
    SDL_UnlockAudioDevice(device_);
    if (mode != SoundMode::Sync)
        return;
    // To its end: wait for the callback to have taken the last sample, with a bound so a
    // stalled device cannot hang the game.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(1000) +
                          std::chrono::milliseconds(samples.size() * 1000 / SOUND_RATE);
    for (;;) {
        SDL_LockAudioDevice(device_);
        const bool playing = voice_.playing();
        SDL_UnlockAudioDevice(device_);
        if (!playing || Clock::now() >= deadline)
            break;
        SDL_Delay(5);
    }
}

void SdlSound::stop() {
    // Before the first play there may be nothing open yet, and nothing to stop.
    if (opener_.joinable() || device_ == 0)
        return;
    SDL_LockAudioDevice(device_);
    voice_.stop();
    SDL_UnlockAudioDevice(device_);
}

} // namespace quorvel
