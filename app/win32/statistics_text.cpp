// The Statistics window's text, each part under its heading from the table of texts.
#include "app/win32/statistics_text.h"

#include "app/win32/win32_host.h"
#include "journal/share.h"
#include "res/resource.h"

namespace quorvel {

namespace {

// Turns the journal's statistics into one block of text, built from top to bottom by appending to
// a single string. Wording comes from the table of texts in the given language, and
// journal::fillText puts the figures into it. Each row ends with LINE, so a part that starts with
// another LINE is set off by an empty row. Columns are parted by GAP alone and are not padded to a
// common width.
constexpr const char* LINE = "\r\n";
constexpr const char* GAP = "  ";

// Hours are not padded, minutes and seconds take two digits: 45296 gives "12:34:56" and 59 gives
// "0:00:59".
std::string clockText(std::uint32_t seconds) {
    const auto two = [](std::uint32_t value) {
        return std::string(value < 10 ? "0" : "") + std::to_string(value);
    };
    return std::to_string(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
}

} // namespace

std::string statisticsText(const journal::Statistics& stats, Language language, std::uint32_t now) {
    // The table's one copy, the host's; this file reads none of its own.
    const auto said = [language](TextId id) { return textIn(id, language); };
    // The ids are the menu's command ids; one that is neither easy nor hard reads as normal.
    const auto difficulty = [&](std::int32_t id) {
        return said(id == IDM_EASY   ? TextId::DifficultyEasy
                    : id == IDM_HARD ? TextId::DifficultyHard
                                     : TextId::DifficultyNormal);
    };
    // A missing score becomes the word for none, while a score of 0 is still shown as "0".
    const auto best = [&](std::optional<std::uint32_t> score) {
        return score ? std::to_string(*score) : said(TextId::StatsNone);
    };
    // A difficulty without an entry in the map has no best yet and is passed on as an empty
    // optional.
    const auto bestAt = [&](std::int32_t difficulty) {
        const auto found = stats.bestByDifficulty.find(difficulty);
        return best(found == stats.bestByDifficulty.end() ? std::nullopt
                                                          : std::optional(found->second));
    };
    std::string out;
    out += journal::fillText(said(TextId::StatsPlayed), {std::to_string(stats.gamesPlayed),
                                                         std::to_string(stats.gamesFinished)});
    out += LINE;
    out += journal::fillText(said(TextId::StatsBest),
                             {bestAt(IDM_EASY), bestAt(IDM_NORMAL), bestAt(IDM_HARD)});
    out += LINE;
    out += journal::fillText(said(TextId::StatsStreak), {std::to_string(stats.streak)});
    out += LINE;
    // Boards change at midnight UTC. The result runs from 86400 down to 1: exactly at midnight it
    // shows "24:00:00", and one second before it "0:00:01".
    out += journal::fillText(said(TextId::StatsNextBoard), {clockText(86400 - now % 86400)});
    out += LINE;

    out += LINE + said(TextId::StatsRecentScores) + LINE;
    // The space goes before each score but the first, so the row has none at its end.
    for (std::size_t k = 0; k < stats.recentScores.size(); ++k)
        out += (k ? " " : "") + std::to_string(stats.recentScores[k]);
    if (stats.recentScores.empty())
        out += said(TextId::StatsNone);
    out += LINE;

    out += LINE + said(TextId::StatsRecentGames) + LINE;
    out += said(TextId::StatsDate) + GAP + said(TextId::StatsBoard) + GAP +
           said(TextId::StatsDifficulty) + GAP + said(TextId::StatsScore) + LINE;
    for (const journal::KeptGame& game : stats.recentGames) {
        std::string score = std::to_string(game.checked.score);
        // An unfinished game keeps its score, wrapped in the text that marks it as unfinished.
        if (!game.checked.finished)
            score = journal::fillText(said(TextId::StatsUnfinished), {score});
        // The date comes from the entry, while board, difficulty and score come from the checked
        // replay.
        out += journal::utcDate(game.entry.played) + GAP + std::to_string(game.checked.board) +
               GAP + difficulty(game.checked.difficulty) + GAP + score + LINE;
    }

    out += LINE + said(TextId::StatsPastBoards) + LINE;
    out += said(TextId::StatsDate) + GAP + said(TextId::StatsBoard) + GAP +
           said(TextId::StatsBestScore) + LINE;
    // One number serves twice here, as the moment the date is made from and as the board's own
    // number. A board without a score still gets its row, with the word for none.
    for (const journal::PastBoard& past : stats.pastBoards)
        out += journal::utcDate(past.board) + GAP + std::to_string(past.board) + GAP +
               best(past.best) + LINE;

    out += LINE + said(TextId::StatsChosenBoards) + LINE;
    out += said(TextId::StatsBoard) + GAP + said(TextId::StatsBestScore) + LINE;
    // Walked from the back, so the rows come in the reverse of the container's order. Each entry
    // carries a score, so no word for none is needed.
    for (auto board = stats.bestByBoard.rbegin(); board != stats.bestByBoard.rend(); ++board)
        out += std::to_string(board->first) + GAP + std::to_string(board->second) + LINE;

    // This part appears only when entries were left out; the parts above keep their headings even
    // with no rows.
    if (!stats.damaged.empty()) {
        out +=
            LINE +
            journal::fillText(said(TextId::StatsDamaged), {std::to_string(stats.damaged.size())}) +
            LINE;
        // One row per entry: its name, the line at which it was refused and the reason.
        for (const journal::DamagedEntry& entry : stats.damaged)
            out += journal::fillText(
                       said(TextId::StatsDamagedLine),
                       {entry.name, std::to_string(entry.refusal.line), entry.refusal.reason}) +
                   LINE;
    }
    return out;
}

} // namespace quorvel
