// Statistics of the kept games, rebuilt from their replays as checking them plays them: a
// figure is only ever what a replay anyone can check gives.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "journal/entry.h"

namespace quorvel::journal {

// What checking a replay gives: the game's last state as it was played again.
struct Checked {
    std::uint32_t board = 0;
    std::int32_t difficulty = 0; // its menu command id
    std::uint32_t score = 0;
    // Played to its end, scores entered; otherwise it was left unfinished.
    bool finished = false;
};

// The check of one replay: its outcome, or the line it stopped at and why.
struct CheckOutcome {
    std::optional<Checked> checked;
    Refusal refusal;
};
using Checker = std::function<CheckOutcome(std::string_view replay)>;

// A journal as a front end found it: each entry's text, named as its store names it (a
// file's name, a record's key).
struct StoredEntry {
    std::string name;
    std::string text;
};

// A game that checked.
struct KeptGame {
    std::string name;
    Entry entry;
    Checked checked;
    // Today's board, played on its day.
    bool today = false;
};

struct DamagedEntry {
    std::string name;
    Refusal refusal;
};

struct PastBoard {
    std::uint32_t board = 0; // a UTC day's midnight
    std::optional<std::uint32_t> best;
};

// How many recent games and scores, and how many days of past boards, the view shows.
constexpr std::size_t RECENT_GAMES = 20;
constexpr std::size_t PAST_DAYS = 28;

struct Statistics {
    std::size_t gamesPlayed = 0; // every kept game that checked, unfinished ones included
    std::size_t gamesFinished = 0;
    // Finished games only; by difficulty's menu id, and by board for chosen and today's ones.
    std::map<std::int32_t, std::uint32_t> bestByDifficulty;
    std::map<std::uint32_t, std::uint32_t> bestByBoard;
    // UTC days in a row, up to today, on which today's board was played to its end; a run
    // that reached yesterday still counts until today ends.
    std::uint32_t streak = 0;
    bool playedToday = false;
    std::uint32_t secondsToNextBoard = 0;
    // The last finished games' scores, oldest first.
    std::vector<std::uint32_t> recentScores;
    // The last games, newest first.
    std::vector<KeptGame> recentGames;
    // Today's board and the days before it, newest first.
    std::vector<PastBoard> pastBoards;
    std::vector<DamagedEntry> damaged;
};

// Remembers what checking each replay gave, so the view opens again at once; a result is
// only ever a check's own, kept for this run of the program.
class CheckCache {
  public:
    explicit CheckCache(Checker checker) : checker_(std::move(checker)) {}
    const CheckOutcome& check(const Entry& entry);

  private:
    Checker checker_;
    std::unordered_map<std::uint64_t, CheckOutcome> outcomes_;
};

// `now`: the calendar second (UTC) the view is opened at.
Statistics statistics(const std::vector<StoredEntry>& stored, CheckCache& checks,
                      std::uint32_t now);

} // namespace quorvel::journal
