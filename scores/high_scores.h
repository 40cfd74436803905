// The high-score table: its text, the rank rule, the insertion, the box and the entry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scores/score_file.h"
#include "seam/host.h"

namespace quorvel {

// " 1 : %4d : %s" and so on, one line per rank; scores print as signed 32-bit numbers, and
// each name as `window` shows a stored name (its bytes as they are without one).
std::string formatTable(const ScoreTable& table, const Host* window = nullptr);

// The place a score takes: the first whose stored score is strictly below it, comparing
// unsigned; none when it beats no one, so a score of 0 never enters.
std::optional<std::size_t> rankFor(const ScoreTable& table, std::uint32_t score);

// Moves the places from `place` on down by one, dropping the last, and puts the entry there.
void insertEntry(ScoreTable& table, std::size_t place, const ScoreEntry& entry);

// The "High Score" box with the table the file holds (the defaults when there is none).
void showHighScores(Host& window);

// What the entry of a finished game needs from the program.
struct FinishedGame {
    std::uint32_t score;
    // The two options as they stand, written where the file lacks its own settings words.
    std::int32_t difficulty;
    std::int32_t sound;
    // Why the run could not make the score file at its start; None when it did not try.
    FileFault unmade = FileFault::None;
};
// Enters the score into the table when it qualifies, asking the name pre-filled with
// `lastPlayerName`, which an OK in the dialog replaces. The place it was stored at, if any.
std::optional<std::size_t> enterHighScore(Host& window, const FinishedGame& game,
                                          NameField& lastPlayerName);

} // namespace quorvel
