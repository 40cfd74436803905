// The four sounds: tone bursts shaped by short fades, so none of them clicks.
#include "tools/sound_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace quorvel {

namespace {

using Signal = std::vector<double>;

constexpr double TAU = 2 * std::numbers::pi;

// 0 at the ends, 1 inside, with raised-cosine ramps of `fadeIn` and `fadeOut` samples.
double fadeGain(std::size_t i, std::size_t length, std::size_t fadeIn, std::size_t fadeOut) {
    const auto ramp = [](std::size_t k, std::size_t fade) {
        return k >= fade ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * double(k) / double(fade));
    };
    return std::min(ramp(i, fadeIn), ramp(length - 1 - i, fadeOut));
}

struct Tone {
    std::size_t start, length;
    double fromHz, toHz; // a linear glide; equal for a steady tone
    double level;
    std::size_t fade;
    double decaySamples; // exponential decay time; 0 holds the level
};

// Adds a tone into `out`, carrying `phase` on so that consecutive tones join smoothly.
void addTone(Signal& out, const Tone& tone, double& phase) {
    for (std::size_t i = 0; i < tone.length && tone.start + i < out.size(); ++i) {
        const double along = tone.length > 1 ? double(i) / double(tone.length - 1) : 0.0;
        const double hz = tone.fromHz + (tone.toHz - tone.fromHz) * along;
        const double decay = tone.decaySamples > 0 ? std::exp(-double(i) / tone.decaySamples) : 1.0;
        out[tone.start + i] +=
            tone.level * decay * fadeGain(i, tone.length, tone.fade, tone.fade) * std::sin(phase);
        phase += TAU * hz / SOUND_RATE;
    }
}

// A bright tick: 2 kHz, struck and dying away.
Signal tick(std::size_t n) {
    Signal out(n);
    double phase = std::numbers::pi / 4; // off the zero samples of an exact quarter-rate tone
    addTone(out, {0, n, 2000, 2000, 0.7, 16, 170}, phase);
    return out;
}

// A short, duller click for zero: a 1 kHz knock with a little noise on its attack.
Signal zero(std::size_t n) {
    Signal out(n);
    double phase = 0;
    addTone(out, {0, n, 1000, 1000, 0.6, 6, 45}, phase);
    std::uint32_t noise = 0x2545F491u;
    for (std::size_t i = 0; i < n; ++i) {
        noise = noise * 1664525u + 1013904223u;
        const double white = double(noise >> 8) / double(1u << 23) - 1.0;
        out[i] += 0.25 * white * std::exp(-double(i) / 20.0) * fadeGain(i, n, 6, 6);
    }
    return out;
}

// Eight gurgles spread evenly over the loop, so it repeats without a seam: each a short
// rising bubble, their pitches varied a little.
Signal flow(std::size_t n) {
    constexpr double BUBBLE_HZ[8] = {380, 430, 360, 450, 400, 370, 440, 395};
    constexpr std::size_t BUBBLE_LENGTH = 240;
    Signal out(n);
    for (std::size_t k = 0; k < 8; ++k) {
        double phase = 0;
        const std::size_t start = k * n / 8;
        addTone(out, {start, BUBBLE_LENGTH, BUBBLE_HZ[k], 1.8 * BUBBLE_HZ[k], 0.55, 40, 0}, phase);
    }
    return out;
}

// Game over: five steps up from 1.1 to 2.1 kHz, one unbroken tone; each step glides in
// over 2 ms so the jumps do not splatter.
Signal over(std::size_t n) {
    constexpr double STEP_HZ[5] = {1100, 1350, 1600, 1850, 2100};
    constexpr std::size_t GLIDE = 16;
    Signal out(n);
    double phase = 0;
    const std::size_t step = n / 5;
    for (std::size_t k = 0; k < 5; ++k) {
        const std::size_t start = k * step;
        const std::size_t length = k == 4 ? n - start : step;
        const double from = k == 0 ? STEP_HZ[0] : STEP_HZ[k - 1];
        addTone(out, {start, GLIDE, from, STEP_HZ[k], 0.6, 0, 0}, phase);
        addTone(out, {start + GLIDE, length - GLIDE, STEP_HZ[k], STEP_HZ[k], 0.6, 0, 0}, phase);
    }
    for (std::size_t i = 0; i < n; ++i)
        out[i] *= fadeGain(i, n, 40, 160);
    return out;
}

Signal (*const SHAPES[])(std::size_t) = {tick, zero, flow, over};

void putLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

} // namespace

std::vector<std::uint8_t> soundSamples(WaveName wave) {
    const Signal signal = SHAPES[wave](SOUND_ARTS[wave].samples);
    std::vector<std::uint8_t> samples(signal.size());
    std::transform(signal.begin(), signal.end(), samples.begin(), [](double x) {
        return static_cast<std::uint8_t>(
            std::clamp(std::lround(SOUND_SILENCE + 127 * x), 0L, 255L));
    });
    return samples;
}

std::vector<std::uint8_t> riffWave(std::span<const std::uint8_t> samples) {
    const auto count = static_cast<std::uint32_t>(samples.size());
    const std::uint32_t padded = count + (count & 1);
    std::vector<std::uint8_t> out;
    putTag(out, "RIFF");
    putLittle(out, 4 + (8 + 18) + (8 + 4) + (8 + padded), 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLittle(out, 18, 4);
    putLittle(out, 1, 2);          // PCM
    putLittle(out, 1, 2);          // mono
    putLittle(out, SOUND_RATE, 4); // samples per second
    putLittle(out, SOUND_RATE, 4); // bytes per second
    putLittle(out, 1, 2);          // block alignment
    putLittle(out, 8, 2);          // bits per sample
    putLittle(out, 0, 2);          // no extra format bytes
    putTag(out, "fact");
    putLittle(out, 4, 4);
    putLittle(out, count, 4);
    putTag(out, "data");
    putLittle(out, count, 4);
    out.insert(out.end(), samples.begin(), samples.end());
    if (count & 1)
        out.push_back(0);
    return out;
}

} // namespace quorvel
