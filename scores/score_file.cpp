// The score file's one parse and its one write, each of the whole 52-byte image.
#include "scores/score_file.h"

#include <algorithm>

namespace quorvel {

namespace {

// Puts `value` little-endian at out[at..] and returns the next offset.
template <typename Word> std::size_t putLittle(ScoreFileBytes& out, std::size_t at, Word value) {
    // Going through unsigned 32 bits makes negative values well defined: -1 is stored as four FF
    // bytes. Word may be at most four bytes wide. 300 is stored as 2C 01 00 00.
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < sizeof(Word); ++i)
        out[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return at + sizeof(Word);
}

// Takes a little-endian `Word` from in[at..] and returns the next offset.
template <typename Word>
std::size_t takeLittle(const ScoreFileBytes& in, std::size_t at, Word& value) {
    // Each byte is widened before its shift, so the top one cannot overflow a signed int.
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < sizeof(Word); ++i)
        bits |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
    value = static_cast<Word>(bits);
    return at + sizeof(Word);
}

} // namespace

// With every score 0, any score from 1 up ranks first.
ScoreTable defaultTable() {
    ScoreTable table;
    for (ScoreEntry& entry : table)
        entry = ScoreEntry{0, nameField("nobody")};
    return table;
}

// A field without a NUL is taken whole. The view points into `name`, which must outlive it.
std::string_view nameText(const NameField& name) {
    const auto end = std::find(name.begin(), name.end(), '\0');
    return {name.data(), static_cast<std::size_t>(end - name.begin())};
}

NameField nameField(std::string_view text) {
    // Zero-filled first, and at most SCORE_NAME_SIZE - 1 bytes are copied, so a NUL always ends
    // the name and longer text is cut.
    NameField field{};
    std::copy_n(text.begin(), std::min(text.size(), SCORE_NAME_SIZE - 1), field.begin());
    return field;
}

ScoreFileBytes scoreFileBytes(const ScoreFile& contents) {
    ScoreFileBytes out{};
    // `at` carries the offset from field to field, so this order is the file's layout and
    // parseScoreFile() must step through it alike.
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

ScoreFile parseScoreFile(ByteView held, const ScoreFile& base) {
    // The file's bytes are laid over the image of `base`, so whatever a short file lacks comes
    // from `base`: 48 bytes held leave the last four to it. Bytes beyond the image are ignored.
    ScoreFileBytes image = scoreFileBytes(base);
    std::copy_n(held.begin(), std::min(held.size(), image.size()), image.begin());
    ScoreFile read;
    // The header is stepped over without being compared.
    std::size_t at = sizeof(ScoreFileHeader::word);
    for (ScoreEntry& entry : read.entries) {
        at = takeLittle(image, at, entry.score);
        std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(at), entry.name.size(),
                    entry.name.begin());
        at += entry.name.size();
    }
    at = takeLittle(image, at, read.difficulty);
    takeLittle(image, at, read.sound);
    return read;
}

ScoreFileRead readScoreFile(HostFile& file) {
    ScoreFileRead read;
    // A short read is no fault in itself; `size` tells callers which words the file really held.
    read.size = std::min(file.read(read.bytes.data(), read.bytes.size()), read.bytes.size());
    read.fault = file.fault();
    return read;
}

StoredFile readStoredFile(Host& window) {
    OpenedFile file = window.openScoreFile(FileOpen::Existing);
    FileFault readOnly = FileFault::None;
    // Only a read-only refusal earns a second try. If that fails too, its own fault is the one
    // reported below.
    if (!file && file.fault() == FileFault::ReadOnly) {
        readOnly = FileFault::ReadOnly;
        file = window.openScoreFile(FileOpen::ReadOnly);
    }
    if (!file) {
        const FileFault why = file.fault();
        // Whatever keeps a file that is there from being read, it is not an empty table.
        return {std::nullopt, why, why != FileFault::Missing};
    }
    const ScoreFileRead read = readScoreFile(*file);
    if (read.fault != FileFault::None)
        return {std::nullopt, read.fault, true};
    // Contents together with a ReadOnly fault mean the table can be shown but not rewritten;
    // enterHighScore() relies on this.
    return {read, readOnly};
}

FileFault writeScoreFile(HostFile& file, const ScoreFile& contents, ByteView before) {
    const ScoreFileBytes bytes = scoreFileBytes(contents);
    // The callers' read has moved the position, and the image must start at offset 0.
    file.rewind();
    if (file.write(bytes.data(), bytes.size()) == bytes.size() && file.flush())
        return FileFault::None;
    // Taken before the restore below, whose calls may change the file's fault. A short write that
    // reports none becomes Other, so a failure never returns None.
    const FileFault fault = file.fault() == FileFault::None ? FileFault::Other : file.fault();
    // Tries to put the old bytes back; its results are ignored, as the first fault is what the
    // caller reports.
    if (!before.empty()) {
        file.rewind();
        file.write(before.data(), before.size());
        file.flush();
    }
    return fault;
}

} // namespace quorvel
