// Statistics rebuilt from the kept games: each entry read, its replay checked, the figures
// taken from what the checks gave.
#include "journal/statistics.h"

#include <algorithm>
#include <set>

#include "program/program.h"

namespace quorvel::journal {

namespace {

// Computes the figures afresh from the stored texts. Each is parsed, its replay checked through
// the cache, and what fails either step is listed as damaged and counted nowhere else. The games
// that pass are sorted by time, then walked once for totals, bests and days played, from which the
// streak and the past boards are read.
constexpr std::uint32_t DAY = 86400;

void keepBest(std::uint32_t score, std::uint32_t& best) {
    best = std::max(best, score);
}

} // namespace

const CheckOutcome& CheckCache::check(const Entry& entry) {
    const std::uint64_t id = entryId(entry);
    auto found = outcomes_.find(id);
    // Refusals are cached too, so a damaged replay is also checked only once per id.
    if (found == outcomes_.end())
        found = outcomes_.emplace(id, checker_(entry.replay)).first;
    return found->second;
}

Statistics statistics(const std::vector<StoredEntry>& stored, CheckCache& checks,
                      std::uint32_t now) {
    Statistics stats;
    std::vector<KeptGame> games;
    for (const StoredEntry& item : stored) {
        ReadEntry read = readEntry(item.text);
        if (!read.entry) {
            stats.damaged.push_back({item.name, read.refusal});
            continue;
        }
        const CheckOutcome& outcome = checks.check(*read.entry);
        if (!outcome.checked) {
            // The entry's line, counting its mark.
            stats.damaged.push_back(
                {item.name, {outcome.refusal.line + 1, outcome.refusal.reason}});
            continue;
        }
        const Checked& checked = *outcome.checked;
        // The entry's claim counts only if the replay's board is that of the day it was played.
        // Worked out before the entry is moved from below.
        const bool today = read.entry->kind == BoardKind::Today &&
                           checked.board == todaysBoard(read.entry->played);
        games.push_back({item.name, std::move(*read.entry), checked, today});
    }
    // Stable, so games begun in the same second keep their stored order.
    std::stable_sort(games.begin(), games.end(), [](const KeptGame& a, const KeptGame& b) {
        return a.entry.played < b.entry.played;
    });

    std::set<std::uint32_t> daysPlayed;
    std::map<std::uint32_t, std::uint32_t> bestByDay;
    for (const KeptGame& game : games) {
        ++stats.gamesPlayed;
        if (!game.checked.finished)
            continue;
        ++stats.gamesFinished;
        keepBest(game.checked.score, stats.bestByDifficulty[game.checked.difficulty]);
        if (game.entry.kind != BoardKind::Random)
            keepBest(game.checked.score, stats.bestByBoard[game.checked.board]);
        // A board on a whole day counts for that day's best, however and whenever it was played.
        if (game.checked.board % DAY == 0)
            keepBest(game.checked.score, bestByDay[game.checked.board]);
        if (game.today)
            daysPlayed.insert(game.checked.board);
        stats.recentScores.push_back(game.checked.score);
    }
    // Scores stay oldest first and cover finished games only; recentGames below runs newest first
    // and includes unfinished ones.
    if (stats.recentScores.size() > RECENT_GAMES)
        stats.recentScores.erase(stats.recentScores.begin(),
                                 stats.recentScores.end() - RECENT_GAMES);
    for (auto game = games.rbegin();
         game != games.rend() && stats.recentGames.size() < RECENT_GAMES; ++game)
        stats.recentGames.push_back(*game);

    const std::uint32_t today = todaysBoard(now);
    stats.playedToday = daysPlayed.count(today) > 0;
    // A day not played yet doesn't break the streak: with yesterday and the day before played, it
    // is 2 until today's game makes it 3. Stepping below 0 wraps to a large number, which `day <=
    // today` catches.
    for (std::uint32_t day = stats.playedToday ? today : today - DAY;
         day <= today && daysPlayed.count(day) > 0; day -= DAY)
        ++stats.streak;
    // From 1 in a day's last second to a full DAY exactly at midnight.
    stats.secondsToNextBoard = DAY - now % DAY;
    // The second test keeps the subtraction from wrapping. Days without a finished game are listed
    // too, with no score.
    for (std::uint32_t back = 0; back < PAST_DAYS && back * DAY <= today; ++back) {
        const std::uint32_t day = today - back * DAY;
        const auto best = bestByDay.find(day);
        stats.pastBoards.push_back(
            {day, best == bestByDay.end() ? std::nullopt : std::optional(best->second)});
    }
    return stats;
}

} // namespace quorvel::journal
