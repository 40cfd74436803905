// The score file's fields as read one at a time, and the whole file as written at once.
#include "scores/score_file.h"

#include <algorithm>

namespace quorvel {

namespace {

// Reads a little-endian number of `size` bytes over `value`: the bytes the file does not
// hold keep what `value` held, as a short read into the variable itself would.
template <typename Word> std::size_t readLittle(HostFile& file, Word& value) {
    std::array<std::uint8_t, sizeof(Word)> bytes{};
    auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    const std::size_t got = std::min(file.read(bytes.data(), bytes.size()), bytes.size());
    bits = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bits |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    value = static_cast<Word>(bits);
    return got;
}

// Puts `value` little-endian into out[at..at + sizeof(Word) - 1] and returns the next offset.
template <typename Word>
std::size_t putLittle(std::array<std::uint8_t, SCORE_FILE_SIZE>& out, std::size_t at, Word value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < sizeof(Word); ++i)
        out[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return at + sizeof(Word);
}

// The file's 52 bytes, in the layout of score_file.h.
std::array<std::uint8_t, SCORE_FILE_SIZE> scoreFileBytes(const ScoreFile& contents) {
    std::array<std::uint8_t, SCORE_FILE_SIZE> out{};
    std::size_t at = putLittle(out, 0, SCORE_FILE_HEADER);
    for (const ScoreEntry& entry : contents.entries) {
        at = putLittle(out, at, entry.score);
        std::copy(entry.name.begin(), entry.name.end(),
                  out.begin() + static_cast<std::ptrdiff_t>(at));
        at += entry.name.size();
    }
    at = putLittle(out, at, contents.difficulty);
    putLittle(out, at, contents.sound);
    return out;
}

} // namespace

ScoreTable defaultTable() {
    ScoreTable table;
    for (ScoreEntry& entry : table)
        entry = ScoreEntry{0, nameField("nobody")};
    return table;
}

std::string_view nameText(const NameField& name) {
    const auto end = std::find(name.begin(), name.end(), '\0');
    return {name.data(), static_cast<std::size_t>(end - name.begin())};
}

NameField nameField(std::string_view text) {
    NameField field{};
    std::copy_n(text.begin(), std::min(text.size(), SCORE_NAME_SIZE - 1), field.begin());
    return field;
}

std::size_t readHeader(HostFile& file) {
    std::uint16_t ignored = 0;
    return readLittle(file, ignored);
}

std::size_t readEntry(HostFile& file, ScoreEntry& entry) {
    const std::size_t got = readLittle(file, entry.score);
    // A short read leaves the rest of the name as it was; it never reaches past the field.
    NameField bytes = entry.name;
    const std::size_t named = std::min(file.read(bytes.data(), bytes.size()), bytes.size());
    std::copy_n(bytes.begin(), named, entry.name.begin());
    return got + named;
}

std::size_t readWord(HostFile& file, std::int32_t& word) {
    return readLittle(file, word);
}

void readTable(HostFile& file, ScoreTable& table) {
    for (ScoreEntry& entry : table)
        readEntry(file, entry);
}

void writeScoreFile(HostFile& file, const ScoreFile& contents) {
    const std::array<std::uint8_t, SCORE_FILE_SIZE> bytes = scoreFileBytes(contents);
    file.rewind();
    file.write(bytes.data(), bytes.size());
    // A failed flush leaves nothing better to do: the bytes are as written as they can be.
    file.flush();
}

} // namespace quorvel
