// Journal entries: one kept game as its replay with the calendar second it began, and the
// file that carries many of them from one device to another.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::journal {

// How the game's board came about; a claim of today's board is held against the board.
enum class BoardKind { Random, Chosen, Today };

struct Entry {
    // The calendar second (UTC) the game began.
    std::uint32_t played = 0;
    BoardKind kind = BoardKind::Random;
    // The game's replay, as the recorder wrote it.
    std::string replay;
};

// An entry's text begins with its mark line: ENTRY_MARK, the second, the kind's word. The
// rest is the replay, so an entry file is itself a replay quorvel-sim plays.
constexpr std::string_view ENTRY_MARK = "# quorvel game played ";
// The first line of a file of exported games; the entries follow, one after another.
constexpr std::string_view EXPORT_HEADER = "# quorvel journal 1";
// Neither an entry nor an export is read past this size; a real game's replay is a few
// tens of kilobytes.
constexpr std::size_t MAX_ENTRY_BYTES = 4u << 20;
constexpr std::size_t MAX_EXPORT_BYTES = 64u << 20;

std::string entryText(const Entry& entry);

// Where an entry or an export is wrong: its line (1 for the first) and why.
struct Refusal {
    int line = 0;
    std::string reason;
};

struct ReadEntry {
    std::optional<Entry> entry;
    Refusal refusal;
};
ReadEntry readEntry(std::string_view text);

// The same game always has the same id: a hash of its text.
std::uint64_t entryId(const Entry& entry);
// The entry's file in a journal folder: "<played>-<id in hex>.txt", so names sort by time.
std::string entryFileName(const Entry& entry);

std::string exportText(const std::vector<Entry>& entries);

// An export's entries, and those that could not be read, each with its line in the file.
struct Imported {
    std::vector<Entry> entries;
    std::vector<Refusal> damaged;
    // Set when the file is no export at all; nothing is read from it then.
    std::optional<Refusal> refused;
};
Imported readExport(std::string_view text);

// The entries of `incoming` that `kept` does not hold yet (nor `incoming` before them).
std::vector<Entry> newEntries(const std::vector<Entry>& kept, const std::vector<Entry>& incoming);

} // namespace quorvel::journal
