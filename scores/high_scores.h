// The high-score table: its text, the rank rule and the insertion.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scores/score_file.h"

namespace quorvel {

// " 1 : %4d : %s" and so on, one line per rank; scores print as signed 32-bit numbers.
std::string formatTable(const ScoreTable& table);

// The place a score takes: the first whose stored score is strictly below it, comparing
// unsigned; none when it beats no one, so a score of 0 never enters.
std::optional<std::size_t> rankFor(const ScoreTable& table, std::uint32_t score);

// Moves the places from `place` on down by one, dropping the last, and puts the entry there.
void insertEntry(ScoreTable& table, std::size_t place, const ScoreEntry& entry);

} // namespace quorvel
