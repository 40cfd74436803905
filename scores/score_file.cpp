// The score file's fields, and the two settings operations that run at start and at exit.
#include "scores/score_file.h"

#include <algorithm>

#include "app/handlers.h"
#include "res/resource.h"
#include "scores/scores.h"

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

template <typename Word> void writeLittle(HostFile& file, Word value) {
    std::array<std::uint8_t, sizeof(Word)> bytes{};
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    file.write(bytes.data(), bytes.size());
}

bool isDifficulty(std::int32_t id) {
    return id == IDM_EASY || id == IDM_NORMAL || id == IDM_HARD;
}
bool isSound(std::int32_t id) {
    return id == IDM_SOUND_ON || id == IDM_SOUND_OFF;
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

void writeHeader(HostFile& file) {
    writeLittle(file, SCORE_FILE_HEADER);
}

void writeEntry(HostFile& file, const ScoreEntry& entry) {
    writeLittle(file, entry.score);
    file.write(entry.name.data(), entry.name.size());
}

void writeWord(HostFile& file, std::int32_t word) {
    writeLittle(file, word);
}

void writeTable(HostFile& file, const ScoreTable& table) {
    for (const ScoreEntry& entry : table)
        writeEntry(file, entry);
}

void loadSettings(Host& window) {
    if (auto file = window.openScoreFile(FileOpen::Existing)) {
        readHeader(*file);
        ScoreTable passed = defaultTable();
        readTable(*file, passed);
        readWord(*file, currentDifficulty);
        readWord(*file, currentSound);
        file.reset();
        // The file keeps a bad word until the next save writes the corrected value.
        if (!isDifficulty(currentDifficulty))
            currentDifficulty = IDM_NORMAL;
        if (!isSound(currentSound))
            currentSound = IDM_SOUND_ON;
        return;
    }
    // No file, or one held by another program: a held file is not emptied by this.
    auto file = window.openScoreFile(FileOpen::CreateAlways);
    currentDifficulty = IDM_NORMAL;
    currentSound = IDM_SOUND_ON;
    if (!file)
        return;
    writeHeader(*file);
    writeTable(*file, defaultTable());
    writeWord(*file, currentDifficulty);
    writeWord(*file, currentSound);
}

void saveSettings(Host& window) {
    ScoreTable table = defaultTable();
    {
        auto file = window.openScoreFile(FileOpen::Existing);
        // A file deleted during the run is not made again here.
        if (!file)
            return;
        readHeader(*file);
        readTable(*file, table);
    }
    auto file = window.openScoreFile(FileOpen::Existing);
    if (!file)
        return;
    writeHeader(*file);
    writeTable(*file, table);
    writeWord(*file, currentDifficulty);
    writeWord(*file, currentSound);
}

} // namespace quorvel
