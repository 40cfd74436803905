// A score file built byte by byte, and a game whose score the high-score entry reads.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "res/resource.h"
#include "scores/high_scores.h"
#include "scores/settings.h"
#include "tests/support/fake_host.h"

namespace quorvel::testing {

using Bytes = std::vector<std::uint8_t>;

struct Record {
    std::uint32_t score;
    std::string name; // the 10 bytes of the field, zero-padded
};

// Low byte first: 300 in four bytes becomes 2C 01 00 00.
inline void putLittle(Bytes& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Two header bytes, 14 per record (a 4-byte score and a 10-byte name), then two 4-byte settings.
// Three records make 2 + 42 + 8 = 52 bytes; another number of records shifts the settings, which
// lets a test build malformed files.
inline Bytes scoreFile(const std::vector<Record>& records, std::uint32_t difficulty,
                       std::uint32_t sound, std::uint16_t header = 16) {
    Bytes out;
    putLittle(out, header, 2);
    for (const Record& r : records) {
        putLittle(out, r.score, 4);
        std::string field = r.name;
        // Pads and cuts alike: "nobody" gains four zero bytes, and a name of ten or more
        // characters fills the field without a terminator.
        field.resize(10, '\0');
        out.insert(out.end(), field.begin(), field.end());
    }
    putLittle(out, difficulty, 4);
    putLittle(out, sound, 4);
    return out;
}

inline const std::vector<Record> NOBODIES = {{0, "nobody"}, {0, "nobody"}, {0, "nobody"}};
// Built from NOBODIES during initialization, so it has to stay below it.
inline const Bytes DEFAULT_FILE = scoreFile(NOBODIES, IDM_NORMAL, IDM_SOUND_ON);
inline const std::vector<Record> THREE = {{300, "alice"}, {200, "bob"}, {100, "carol"}};

inline std::vector<Record> recordsOf(const Bytes& file) {
    std::vector<Record> out;
    // Records start at 2, 16 and 30. The bound of 44 keeps the settings behind them from being
    // read as a fourth, and the size check makes a truncated file yield only its complete records.
    for (std::size_t at = 2; at + 14 <= 44 && at + 14 <= file.size(); at += 14) {
        std::uint32_t score = 0;
        for (int i = 0; i < 4; ++i)
            score |= std::uint32_t(file[at + i]) << (8 * i);
        const char* name = reinterpret_cast<const char*>(&file[at + 4]);
        // The length is capped at 10 because a full field has no terminating zero and the next
        // record follows directly.
        out.push_back({score, std::string(name, strnlen(name, 10))});
    }
    return out;
}

// Lets EXPECT_EQ compare whole vectors of records, with PrintTo below making a mismatch readable.
inline bool operator==(const Record& a, const Record& b) {
    return a.score == b.score && a.name == b.name;
}
inline void PrintTo(const Record& r, std::ostream* os) {
    *os << r.score << ":" << r.name;
}

// FakeHost, with the dialog's pre-fill recorded and a hook that runs while it is open.
class ScoreHost : public FakeHost {
  public:
    std::vector<std::string> prefills;
    std::function<void()> whileAsking;
    std::optional<std::string> askName(const std::string& prefill) override {
        // Recorded before the hook runs, so the entry is there even while the hook acts. Unlike
        // onBox, the hook stays set and runs for every dialog.
        prefills.push_back(prefill);
        if (whileAsking)
            whileAsking();
        return FakeHost::askName(prefill);
    }
};

// The score paths with the values the program would hand them.
class Scores : public ::testing::Test {
  protected:
    ScoreHost host;
    std::int32_t currentDifficulty = 0;
    std::int32_t currentSound = 0;
    // The same field goes into each entry of a test, so successive games share it as they would
    // within one run of the program.
    NameField lastPlayerName{};

    // What the last load found, as the program keeps it for the run.
    LoadedSettings loaded;

    void loadSettings(Host& on) {
        loaded = quorvel::loadSettings(on, currentDifficulty, currentSound);
    }
    void saveSettings(Host& on) { quorvel::saveSettings(on, currentDifficulty, currentSound); }
    void enterHighScore(Host& on, std::uint32_t score) {
        const FileFault unmade = loaded.unmade ? loaded.fault : FileFault::None;
        quorvel::enterHighScore(on, {score, currentDifficulty, currentSound, unmade},
                                lastPlayerName);
    }

    // One finished game: its score entered, with the dialog's outcome queued.
    void finish(std::uint32_t score, std::optional<std::string> typed) {
        // Queued first, because the dialog would ask during the call below. If the entry asks for
        // no name, this one stays queued for the next dialog.
        host.names.push_back(std::move(typed));
        enterHighScore(host, score);
    }
    std::string lastBox() const { return host.boxTexts.empty() ? "" : host.boxTexts.back(); }
};

} // namespace quorvel::testing
