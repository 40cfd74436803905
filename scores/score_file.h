// The score file's layout, its field-by-field reads, and the one write of the whole file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "seam/host.h"

namespace quorvel {

// Quorvel.hsc, 52 bytes, little-endian, packed, read one field at a time:
//   offset  size  field
//        0     2  ScoreFileHeader: written as 16, never examined when read
//        2    14  ScoreEntry of rank 1 (the best)
//       16    14  ScoreEntry of rank 2
//       30    14  ScoreEntry of rank 3
//       44     4  difficulty: an IDM_EASY..IDM_HARD command id
//       48     4  sound: IDM_SOUND_ON or IDM_SOUND_OFF
// A ScoreEntry is a 4-byte unsigned score and a 10-byte name: at most 9 bytes of text and
// a zero terminator; what follows the terminator means nothing.
constexpr std::size_t SCORE_FILE_SIZE = 52;
constexpr std::size_t SCORE_NAME_SIZE = 10;
constexpr std::size_t SCORE_ENTRIES = 3;
constexpr std::uint16_t SCORE_FILE_HEADER = 16;

struct ScoreFileHeader {
    std::uint16_t word = SCORE_FILE_HEADER;
};

using NameField = std::array<char, SCORE_NAME_SIZE>;

struct ScoreEntry {
    std::uint32_t score = 0;
    NameField name{};
};

using ScoreTable = std::array<ScoreEntry, SCORE_ENTRIES>;

// Three records of score 0 and name "nobody".
ScoreTable defaultTable();

// The whole file, as read or as it is to be written.
struct ScoreFile {
    ScoreFileHeader header;
    ScoreTable entries = defaultTable();
    std::int32_t difficulty = 0;
    std::int32_t sound = 0;
};

// A name field's text: up to its terminator, or all 10 bytes when a damaged file has none.
std::string_view nameText(const NameField& name);
// A name field holding `text` (at most 9 bytes are kept), its terminator and zeros.
NameField nameField(std::string_view text);

// Each read transfers what the file still holds of that field over the value passed in,
// so a short file leaves the rest of the field as it was. They return the bytes read.
std::size_t readHeader(HostFile& file);
std::size_t readEntry(HostFile& file, ScoreEntry& entry);
std::size_t readWord(HostFile& file, std::int32_t& word);
void readTable(HostFile& file, ScoreTable& table);

// Rewinds and writes the whole file in one write, so that a kill part-way never leaves one
// player's score under another's name, then flushes it to the disk before the file is let go.
void writeScoreFile(HostFile& file, const ScoreFile& contents);

} // namespace quorvel
