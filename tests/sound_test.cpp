// The four committed sounds: their generator, their RIFF layout, and what they sound like.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "res/embedded.h"
#include "tools/sound_art.h"

namespace quorvel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened yields an empty vector, not an exception, so a missing sound shows
// up as a failed comparison. Binary mode keeps the platform from translating bytes that look like
// line ends.
Bytes committed(std::string_view name) {
    std::ifstream in(std::filesystem::path(QUORVEL_SOURCE_DIR) / "res" / name, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Builds the value from the least significant byte up: 40 1F 00 00 becomes 0x1F40, which is 8000.
// Reading through at() makes an offset past the end throw instead of returning stray memory.
std::uint32_t little(const Bytes& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = 0; i < size; ++i)
        v |= std::uint32_t(b.at(at + i)) << (8 * i);
    return v;
}

// Does no range check, so the caller must know that four bytes exist at this offset.
std::string tag(const Bytes& b, std::size_t at) {
    return std::string(b.begin() + at, b.begin() + at + 4);
}

struct Expected {
    WaveName wave;
    int id;
    std::size_t samples, fileSize;
};
// Every count here is odd, so each file size is 58 bytes of headers, the samples and one pad byte:
// 58 + 471 + 1 = 530.
constexpr Expected EXPECTED[] = {
    {WAVE_TICK, IDW_TICK, 471, 530},
    {WAVE_ZERO, IDW_ZERO, 173, 232},
    {WAVE_FLOW, IDW_FLOW, 7319, 7378},
    {WAVE_OVER, IDW_OVER, 2553, 2612},
};

TEST(Sounds, CommittedFilesAreTheGeneratorsOutput) {
    for (const Expected& e : EXPECTED) {
        const SoundArt& art = SOUND_ARTS[e.wave];
        const Bytes generated = soundFile(e.wave);
        EXPECT_EQ(committed(art.fileName), generated)
            << art.fileName << ": run quorvel-make-sound res";
        // The embedded copy is compared separately, because the build could carry older bytes than
        // the file on disk.
        const ByteView embedded = embeddedSound(e.id);
        EXPECT_EQ(Bytes(embedded.begin(), embedded.end()), generated) << art.fileName;
    }
}

TEST(Sounds, RiffLayout) {
    for (const Expected& e : EXPECTED) {
        const Bytes wav = soundFile(e.wave);
        SCOPED_TRACE(std::string(SOUND_ARTS[e.wave].fileName));
        // A wrong size ends the test here, since the tag reads and the sample comparison below go
        // through unchecked iterators.
        ASSERT_EQ(wav.size(), e.fileSize);
        EXPECT_EQ(tag(wav, 0), "RIFF");
        // The RIFF size leaves out its own tag and size field, hence 530 - 8 = 522 for the first
        // sound.
        EXPECT_EQ(little(wav, 4, 4), e.fileSize - 8);
        EXPECT_EQ(tag(wav, 8), "WAVE");
        EXPECT_EQ(tag(wav, 12), "fmt ");
        // An 18-byte format body starting at offset 20 puts the next chunk at 38. Its last two
        // bytes are the extension size, checked as the final 0 below.
        EXPECT_EQ(little(wav, 16, 4), 18u);
        const std::uint32_t format[] = {little(wav, 20, 2), little(wav, 22, 2), little(wav, 24, 4),
                                        little(wav, 28, 4), little(wav, 32, 2), little(wav, 34, 2),
                                        little(wav, 36, 2)};
        // In file order: PCM format, one channel, 8000 samples a second, 8000 bytes a second, one
        // byte per frame, 8 bits per sample, no extension.
        const std::uint32_t pcm8kMono8bit[] = {1, 1, 8000, 8000, 1, 8, 0};
        EXPECT_TRUE(std::equal(std::begin(format), std::end(format), std::begin(pcm8kMono8bit)));
        EXPECT_EQ(tag(wav, 38), "fact");
        EXPECT_EQ(little(wav, 42, 4), 4u);
        EXPECT_EQ(little(wav, 46, 4), e.samples);
        EXPECT_EQ(tag(wav, 50), "data");
        // The data size counts samples only; the pad byte lies outside it, though the RIFF size
        // includes it.
        EXPECT_EQ(little(wav, 54, 4), e.samples);
        EXPECT_EQ(58 + e.samples + (e.samples & 1), e.fileSize) << "a pad byte after an odd count";
        EXPECT_TRUE(std::equal(wav.begin() + 58, wav.begin() + 58 + e.samples,
                               soundSamples(e.wave).begin()));
    }
}

// Rough pitch: zero crossings of the samples around silence, as Hz.
double pitch(const Bytes& s, std::size_t from, std::size_t to) {
    int crossings = 0;
    int last = 0;
    for (std::size_t i = from; i < to; ++i) {
        // A sample exactly at silence has no side and leaves the last side as it was, so +, 0, -
        // counts as one crossing and +, 0, + as none.
        const int side = s[i] > SOUND_SILENCE ? 1 : s[i] < SOUND_SILENCE ? -1 : 0;
        if (side != 0 && last != 0 && side != last)
            ++crossings;
        if (side != 0)
            last = side;
    }
    // Each cycle crosses silence twice, hence the halving. Over 471 samples, 235 crossings give
    // 117.5 * 8000 / 471, about 1996 Hz. The range must not be empty, as its length is the
    // divisor.
    return crossings / 2.0 * SOUND_RATE / double(to - from);
}

// Loudness as the root mean square distance from the midpoint 128, in sample steps; like pitch(),
// it needs a range that is not empty.
double rms(const Bytes& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += (s[i] - 128.0) * (s[i] - 128.0);
    return std::sqrt(sum / double(to - from));
}

TEST(Sounds, EachBeginsAndEndsInSilence) {
    for (const Expected& e : EXPECTED) {
        const Bytes s = soundSamples(e.wave);
        EXPECT_NEAR(s.front(), SOUND_SILENCE, 2) << e.id;
        EXPECT_NEAR(s.back(), SOUND_SILENCE, 2) << e.id;
        // Without this, a file of nothing but silence would pass the two checks above.
        EXPECT_GT(rms(s, 0, s.size()), 10) << e.id << " is audible";
    }
}

TEST(Sounds, TickIsATwoKilohertzBurst) {
    const Bytes s = soundSamples(WAVE_TICK);
    EXPECT_NEAR(pitch(s, 0, s.size()), 2000, 150);
    // Compares the first 20 ms (160 samples at 8000 a second) with the last 151 samples.
    EXPECT_GT(rms(s, 0, 160), 2 * rms(s, 320, 471)) << "it dies away";
}

TEST(Sounds, ZeroIsAShortClick) {
    const Bytes s = soundSamples(WAVE_ZERO);
    // Both windows are 60 samples, or 7.5 ms, the second ending at the last of the 173 samples.
    EXPECT_GT(rms(s, 0, 60), 3 * rms(s, 113, 173));
    EXPECT_LT(pitch(s, 0, s.size()), pitch(soundSamples(WAVE_TICK), 0, 471))
        << "duller than the tick";
}

TEST(Sounds, FlowIsEightBurstsAbout110MsApart) {
    const Bytes s = soundSamples(WAVE_FLOW);
    // A burst starts at a loud sample after more than 25 ms of quiet.
    std::vector<std::size_t> starts;
    // Empty until the first loud sample, which therefore opens a burst whatever its position.
    std::optional<std::size_t> lastLoud;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Up to 8 steps from the midpoint still counts as quiet, so a faint tail does not prolong
        // a burst.
        if (std::abs(int(s[i]) - 128) <= 8)
            continue;
        if (!lastLoud || i - *lastLoud > 200)
            starts.push_back(i);
        lastLoud = i;
    }
    // The seam check below uses front() and back(), so the test must not go on with an empty list.
    ASSERT_EQ(starts.size(), 8u);
    for (std::size_t k = 1; k < starts.size(); ++k) {
        // Sample distance to milliseconds: 896 samples are 112 ms, and the tolerance admits 832 to
        // 960.
        const double apartMs = 1000.0 * double(starts[k] - starts[k - 1]) / SOUND_RATE;
        EXPECT_NEAR(apartMs, 112, 8) << k;
    }
    // The loop's seam keeps the same spacing.
    EXPECT_NEAR(1000.0 * double(s.size() - starts.back() + starts.front()) / SOUND_RATE, 112, 8);
}

TEST(Sounds, OverStepsUpFromAbout1100To2100Hz) {
    const Bytes s = soundSamples(WAVE_OVER);
    // 2553 / 5 is 510, so the last three samples belong to no step.
    const std::size_t fifth = s.size() / 5;
    std::vector<double> steps;
    // Trimming 60 samples at both ends keeps the change between steps out of the measurement. Step
    // 0 is measured over samples 60 to 449, where one crossing more or less moves the result by
    // about 10 Hz.
    for (std::size_t k = 0; k < 5; ++k)
        steps.push_back(pitch(s, k * fifth + 60, (k + 1) * fifth - 60));
    EXPECT_NEAR(steps.front(), 1100, 100);
    EXPECT_NEAR(steps.back(), 2100, 100);
    for (std::size_t k = 1; k < steps.size(); ++k)
        EXPECT_GT(steps[k], steps[k - 1] + 100) << k;
}

} // namespace
} // namespace quorvel
