// The four sounds, made from their descriptions: 8000 Hz mono 8-bit RIFF WAVE images.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/game.h"

namespace quorvel {

constexpr int SOUND_RATE = 8000;
constexpr std::uint8_t SOUND_SILENCE = 128;

struct SoundArt {
    WaveName wave;
    std::string_view fileName; // in res/
    std::size_t samples;
};
constexpr SoundArt SOUND_ARTS[] = {
    {WAVE_TICK, "tick.wav", 471},
    {WAVE_ZERO, "zero.wav", 173},
    {WAVE_FLOW, "flow.wav", 7319},
    {WAVE_OVER, "over.wav", 2553},
};

// The unsigned 8-bit samples of one sound.
std::vector<std::uint8_t> soundSamples(WaveName wave);

// A RIFF WAVE image: "fmt " (18 bytes, PCM, extra size 0), "fact" (the sample count) and
// "data" (the samples, and a pad byte when their count is odd).
std::vector<std::uint8_t> riffWave(std::span<const std::uint8_t> samples);

inline std::vector<std::uint8_t> soundFile(WaveName wave) {
    return riffWave(soundSamples(wave));
}

} // namespace quorvel
