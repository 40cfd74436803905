// Journal entries read and written strictly: an entry or an export comes from outside.
#include "journal/entry.h"

#include <array>
#include <set>

#include "program/program.h"

namespace quorvel::journal {

namespace {

// Turns kept games into text and back. Each entry is a mark line followed by its replay, and the
// id and the file name are both derived from that text, so two entries are the same game exactly
// when their text hashes alike. An export is a header with entries set end to end; reading one
// cuts it at the mark lines and hands each piece to the reader of single entries, so a damaged
// game is reported with its line while the others still come in. Merging then goes by id alone.
constexpr std::array<std::string_view, 3> KIND_WORDS{"random", "board", "today"};

std::string_view firstLine(std::string_view text) {
    return text.substr(0, text.find('\n'));
}

} // namespace

std::string entryText(const Entry& entry) {
    std::string text(ENTRY_MARK);
    text += std::to_string(entry.played);
    text += ' ';
    // The enum's value is the index here, and readEntry() casts the index back, so KIND_WORDS has
    // to keep the order of BoardKind.
    text += KIND_WORDS[static_cast<std::size_t>(entry.kind)];
    text += '\n';
    text += entry.replay;
    // In an export the next entry's mark must begin a line, or readExport() would take it for part
    // of this replay. It also gives a replay the same id with or without its last newline.
    if (!entry.replay.empty() && entry.replay.back() != '\n')
        text += '\n';
    return text;
}

ReadEntry readEntry(std::string_view text) {
    if (text.size() > MAX_ENTRY_BYTES)
        return {{},
                {1, "larger than any game's replay (" + std::to_string(text.size()) + " bytes)"}};
    std::string_view mark = firstLine(text);
    if (!mark.empty() && mark.back() == '\r')
        mark.remove_suffix(1);
    if (mark.substr(0, ENTRY_MARK.size()) != ENTRY_MARK)
        return {{}, {1, "not a kept game: its first line is not a game's mark"}};
    mark.remove_prefix(ENTRY_MARK.size());
    const std::size_t space = mark.find(' ');
    const std::optional<std::uint32_t> played = parseBoardNumber(mark.substr(0, space));
    // Without a space the whole rest of the line was parsed as the number, so npos is refused
    // here, before `space + 1` below could wrap to 0.
    if (!played || space == std::string_view::npos)
        return {{}, {1, "the time the game was played is not a number of seconds"}};
    const std::string_view word = mark.substr(space + 1);
    std::size_t kind = 0;
    while (kind < KIND_WORDS.size() && KIND_WORDS[kind] != word)
        ++kind;
    if (kind == KIND_WORDS.size())
        return {{}, {1, "unknown kind of board"}};
    const std::size_t rest = text.find('\n');
    if (rest == std::string_view::npos || rest + 1 == text.size())
        return {{}, {2, "no replay follows the mark"}};
    return {Entry{*played, static_cast<BoardKind>(kind), std::string(text.substr(rest + 1))}, {}};
}

std::uint64_t entryId(const Entry& entry) {
    // 64-bit FNV-1a; the multiplication is meant to wrap. File names and merging rest on this
    // value, so a change to it or to entryText() makes known games look new.
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : entryText(entry)) {
        // Through unsigned char, so that a byte above 0x7f hashes the same whether or not the
        // platform's char is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    return hash;
}

std::string entryFileName(const Entry& entry) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string name = std::to_string(entry.played) + "-";
    const std::uint64_t id = entryId(entry);
    // Highest four bits first, leading zeros kept: always sixteen digits.
    for (int shift = 60; shift >= 0; shift -= 4)
        name += HEX[(id >> shift) & 0xf];
    return name + ".txt";
}

std::string exportText(const std::vector<Entry>& entries) {
    std::string text(EXPORT_HEADER);
    text += '\n';
    for (const Entry& entry : entries)
        text += entryText(entry);
    return text;
}

Imported readExport(std::string_view text) {
    Imported imported;
    if (text.size() > MAX_EXPORT_BYTES) {
        imported.refused = Refusal{1, "larger than any export of games (" +
                                          std::to_string(text.size()) + " bytes)"};
        return imported;
    }
    std::string_view header = firstLine(text);
    if (!header.empty() && header.back() == '\r')
        header.remove_suffix(1);
    if (header != EXPORT_HEADER) {
        imported.refused = Refusal{1, "not an export of quorvel's games"};
        return imported;
    }
    // Each entry runs from its mark line to the next; lines between the header and the
    // first mark belong to no game.
    std::size_t at = text.find('\n');
    int line = 2;
    std::size_t start = std::string_view::npos;
    int startLine = 0;
    bool strayTold = false;
    const auto take = [&](std::size_t end) {
        if (start == std::string_view::npos)
            return;
        ReadEntry read = readEntry(text.substr(start, end - start));
        if (read.entry)
            imported.entries.push_back(std::move(*read.entry));
        else
            imported.damaged.push_back({startLine + read.refusal.line - 1, read.refusal.reason});
    };
    // A header with no newline after it puts `at` at the end: an export of no games, not a
    // refusal.
    at = at == std::string_view::npos ? text.size() : at + 1;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (text.substr(at, ENTRY_MARK.size()) == ENTRY_MARK) {
            // The entry before ends where this mark begins, so it must be taken before `start` and
            // `startLine` move on.
            take(at);
            start = at;
            startLine = line;
        } else if (start == std::string_view::npos && !strayTold &&
                   text.substr(at, next - at).find_first_not_of(" \t\r\n") !=
                       std::string_view::npos) {
            // Told once: a file of anything else would otherwise give a refusal a line.
            imported.damaged.push_back({line, "lines outside any game"});
            strayTold = true;
        }
        at = next;
        ++line;
    }
    // No mark follows the last entry, so the end of the text closes it.
    take(text.size());
    return imported;
}

std::vector<Entry> newEntries(const std::vector<Entry>& kept, const std::vector<Entry>& incoming) {
    std::set<std::uint64_t> seen;
    for (const Entry& entry : kept)
        seen.insert(entryId(entry));
    std::vector<Entry> added;
    // The insert fails for an id already kept and for one met earlier in `incoming`, so the first
    // copy wins and the order stays.
    for (const Entry& entry : incoming)
        if (seen.insert(entryId(entry)).second)
            added.push_back(entry);
    return added;
}

} // namespace quorvel::journal
