// The score file's layout, its one parse and its one write, each of the whole file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "seam/host.h"

namespace quorvel {

// Quorvel.hsc, 52 bytes, little-endian, packed:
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

using ScoreFileBytes = std::array<std::uint8_t, SCORE_FILE_SIZE>;

// The file's 52 bytes for `contents`; the header is always SCORE_FILE_HEADER.
ScoreFileBytes scoreFileBytes(const ScoreFile& contents);

// The file as read: each field holds what `held` holds of it, laid over the value `base`
// gives, so a file cut short leaves the rest of a field, even half a word, as `base` has it.
// Bytes past the 52 are not looked at; the header is never examined.
ScoreFile parseScoreFile(ByteView held, const ScoreFile& base);

// The first 52 bytes of a file, or as many as it holds; fault is why a read failed.
struct ScoreFileRead {
    ScoreFileBytes bytes{};
    std::size_t size = 0;
    FileFault fault = FileFault::None;
    ByteView held() const { return ByteView(bytes).first(size); }
};
ScoreFileRead readScoreFile(HostFile& file);

// The file read through one open, let go again: opened for writing too, or for reading only
// where it may not be written (fault ReadOnly then, with the bytes read). Without bytes when
// it could not be had or read, and fault says why; `unread` then tells a file that is there
// (held elsewhere, not a regular file, a broken link, not to be read by this user, failing
// to read) from one that is missing.
struct StoredFile {
    std::optional<ScoreFileRead> read;
    FileFault fault = FileFault::None;
    bool unread = false;
};
StoredFile readStoredFile(Host& window);

// Rewinds and writes the whole file in one write, so that a kill part-way never leaves one
// player's score under another's name, then flushes it to the disk before the file is let
// go. When the write or the flush fails, `before` (the bytes read under the same open) is
// written back, so the file holds the old table or the new one. Returns why it failed, or
// None.
FileFault writeScoreFile(HostFile& file, const ScoreFile& contents, ByteView before);

} // namespace quorvel
