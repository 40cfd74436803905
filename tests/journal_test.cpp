// The journal: statistics rebuilt from replays quorvel-sim recorded, damaged entries skipped
// and named, exports read back and merged without duplicates, and the share text and link.
#include <gtest/gtest.h>

#include "journal/check.h"
#include "journal/entry.h"
#include "journal/share.h"
#include "journal/statistics.h"
#include "replay/check.h"
#include "replay/walker.h"
#include "res/resource.h"

namespace quorvel::journal {
namespace {

// Checks the journal from stored text to statistics, export and share link, with times counted in
// seconds and days starting at multiples of DAY. Replays recorded by the simulator are wrapped as
// entries, read back, checked through a CheckCache and summed up as of a given moment. The streak
// test swaps in a fixed checker, so it depends on dates alone. The remaining tests pin the text
// formats: which line a refusal names, how imports merge, and how a game is put into words and
// into a link.
constexpr std::uint32_t DAY = 86400;
constexpr std::uint32_t TODAY = 1767398400; // 2026-01-03, 00:00 UTC
constexpr std::uint32_t NOW = TODAY + 5000;

// A game on `board`: the cells clicked in turn as the countdown runs, then played to its
// end (or left after `playMs`), recorded by the simulator as a replay.
std::string recordedReplay(std::uint32_t board, std::int32_t difficulty,
                           std::int64_t playMs = 200000) {
    replay::ScriptRun run;
    std::string script = "clock " + std::to_string(board) + "\nstart\nmenu " +
                         std::to_string(difficulty) + "\nmenu " + std::to_string(IDM_SOUND_OFF) +
                         "\n";
    // Clicks 162 cells row by row, from (110, 15) to (450, 175), with 50 ms after each, so about 8
    // seconds pass before the final wait.
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 18; ++column)
            script += "click " + std::to_string(110 + 20 * column) + " " +
                      std::to_string(15 + 20 * row) + "\nwait 50\n";
    // The default wait is long enough for the game to end; passing 0 leaves it unfinished, which
    // the statistics test relies on.
    script += "wait " + std::to_string(playMs) + "\n";
    replay::forEachLine(script, [&](std::string_view line, int) { return run.runLine(line); });
    EXPECT_EQ(run.error(), std::nullopt);
    // What is returned is the replay recorded by the window's pump, not the script that drove it.
    return run.window().pump.replayScript();
}

// Name and text both come from the journal's own functions, so an entry is well formed unless its
// replay was damaged beforehand.
StoredEntry stored(std::uint32_t played, BoardKind kind, std::string replay) {
    const Entry entry{played, kind, std::move(replay)};
    return {entryFileName(entry), entryText(entry)};
}

TEST(JournalStatistics, RebuiltFromRecordedReplays) {
    std::string damaged = recordedReplay(TODAY - 3 * DAY, IDM_EASY);
    // The 7 characters replaced are "start" with its two newlines. The header stays valid, and the
    // fault sits on the line right after start.
    damaged.replace(damaged.find("\nstart\n"), 7, "\nstart\nwait x\n");
    std::vector<StoredEntry> journal{
        stored(TODAY - 2 * DAY + 10, BoardKind::Today, recordedReplay(TODAY - 2 * DAY, IDM_EASY)),
        stored(TODAY - DAY + 50, BoardKind::Today, recordedReplay(TODAY - DAY, IDM_HARD)),
        stored(TODAY + 100, BoardKind::Today, recordedReplay(TODAY, IDM_NORMAL)),
        stored(TODAY + 1600, BoardKind::Random, recordedReplay(TODAY + 1600, IDM_HARD)),
        // A past day's board played today, and one that claims to be today's and is not.
        stored(NOW - 50, BoardKind::Chosen, recordedReplay(TODAY - 3 * DAY, IDM_HARD)),
        stored(NOW - 20, BoardKind::Today, recordedReplay(TODAY - DAY, IDM_EASY)),
        stored(NOW - 10, BoardKind::Today, recordedReplay(TODAY, IDM_HARD, 0)),
        stored(NOW - 5, BoardKind::Chosen, damaged),
        {"stray.txt", "clock 5\nstart\n"},
    };
    // Counts the replays the cache really hands to the checker; an outcome it already holds adds
    // nothing.
    int checks = 0;
    CheckCache cache([&](std::string_view replay) {
        ++checks;
        return checkKeptGame(replay);
    });
    const Statistics stats = statistics(journal, cache, NOW);

    // Of nine files two are damaged, leaving seven games; the one recorded with playMs 0 is played
    // but not finished.
    EXPECT_EQ(stats.gamesPlayed, 7u);
    EXPECT_EQ(stats.gamesFinished, 6u);
    // Each value is the best of its group: Easy scored 26 and 46, Hard 230, 30 and 130.
    const std::map<std::int32_t, std::uint32_t> byDifficulty{
        {IDM_EASY, 46}, {IDM_NORMAL, 212}, {IDM_HARD, 230}};
    EXPECT_EQ(stats.bestByDifficulty, byDifficulty);
    // The board of TODAY - DAY was played twice, for 230 and 46, and keeps the higher. The 30
    // scored on the random board has no row here.
    const std::map<std::uint32_t, std::uint32_t> byBoard{
        {TODAY - 3 * DAY, 130}, {TODAY - 2 * DAY, 26}, {TODAY - DAY, 230}, {TODAY, 212}};
    EXPECT_EQ(stats.bestByBoard, byBoard);
    // Today and the two days before it count. The board of TODAY - 3 * DAY was played only today,
    // as a chosen one, so it does not stretch the run to four.
    EXPECT_EQ(stats.streak, 3u);
    EXPECT_TRUE(stats.playedToday);
    EXPECT_EQ(stats.secondsToNextBoard, DAY - 5000);
    // Scores run from oldest to newest and leave out the unfinished game, whereas recentGames runs
    // newest first and includes it.
    EXPECT_EQ(stats.recentScores, (std::vector<std::uint32_t>{26, 230, 212, 30, 130, 46}));
    ASSERT_EQ(stats.recentGames.size(), 7u);
    EXPECT_FALSE(stats.recentGames[0].checked.finished);
    EXPECT_EQ(stats.recentGames[6].checked.board, TODAY - 2 * DAY);
    ASSERT_EQ(stats.pastBoards.size(), PAST_DAYS);
    // Index n is the board of n days ago; a day without a score holds nullopt rather than 0.
    EXPECT_EQ(stats.pastBoards[0].board, TODAY);
    EXPECT_EQ(stats.pastBoards[0].best, 212u);
    EXPECT_EQ(stats.pastBoards[3].best, 130u);
    EXPECT_EQ(stats.pastBoards[4].best, std::nullopt);

    ASSERT_EQ(stats.damaged.size(), 2u);
    EXPECT_EQ(stats.damaged[0].name, journal[7].name);
    EXPECT_EQ(stats.damaged[0].refusal.line, 5); // after the mark, the title, clock, start
    EXPECT_EQ(stats.damaged[1].name, "stray.txt");
    EXPECT_EQ(stats.damaged[1].refusal.line, 1);

    // Opened again, nothing is checked twice.
    const int first = checks;
    statistics(journal, cache, NOW);
    EXPECT_EQ(checks, first);
}

TEST(JournalStatistics, StreakEndsOnAMissedDay) {
    // Played yesterday and the day before, not yet today: the run still stands. A day missed
    // before it ends it.
    std::vector<StoredEntry> journal{
        stored(TODAY - 4 * DAY + 1, BoardKind::Today, "a"),
        stored(TODAY - 2 * DAY + 1, BoardKind::Today, "b"),
        stored(TODAY - DAY + 1, BoardKind::Today, "c"),
    };
    CheckCache cache([](std::string_view replay) {
        // Turns the first letter of the replay into a board 4, 2 or 1 days back, matching the day
        // each entry was played.
        const std::uint32_t board = TODAY - DAY * (replay[0] == 'a' ? 4 : replay[0] == 'b' ? 2 : 1);
        return CheckOutcome{Checked{board, IDM_NORMAL, 10, true}, {}};
    });
    const Statistics stats = statistics(journal, cache, NOW);
    EXPECT_FALSE(stats.playedToday);
    EXPECT_EQ(stats.streak, 2u);
    // A day later, the latest game is two days old, so the run is over.
    EXPECT_EQ(statistics(journal, cache, NOW + DAY).streak, 0u);
}

TEST(JournalEntries, ReadBackAndRefused) {
    const Entry entry{TODAY + 7, BoardKind::Chosen, "clock 12\nstart\ndump"};
    const ReadEntry back = readEntry(entryText(entry));
    ASSERT_TRUE(back.entry);
    EXPECT_EQ(back.entry->played, entry.played);
    EXPECT_EQ(back.entry->kind, BoardKind::Chosen);
    // The replay went in without a final newline and comes back with one.
    EXPECT_EQ(back.entry->replay, "clock 12\nstart\ndump\n");
    EXPECT_EQ(entryFileName(entry).substr(0, 11), std::to_string(TODAY + 7) + "-");

    // The line is where reading stopped: 1 for a missing mark, a time above the 32-bit limit of
    // 4294967295, an unknown kind or an oversized text; 2 when the header is sound but no replay
    // follows.
    const struct {
        std::string text;
        int line;
    } refused[] = {
        {"clock 12\nstart\n", 1},
        {"# quorvel game played 99999999999 today\nstart\n", 1},
        {"# quorvel game played 12 yesterday\nstart\n", 1},
        {"# quorvel game played 12 today\n", 2},
        {std::string(ENTRY_MARK) + "1 today\n" + std::string(MAX_ENTRY_BYTES, '#'), 1},
    };
    for (const auto& item : refused) {
        const ReadEntry read = readEntry(item.text);
        EXPECT_FALSE(read.entry) << item.text.substr(0, 60);
        EXPECT_EQ(read.refusal.line, item.line) << item.text.substr(0, 60);
    }
}

TEST(JournalExport, ImportMergesWithoutDuplicates) {
    const std::vector<Entry> kept{{1, BoardKind::Random, "clock 1\nstart\n"},
                                  {2, BoardKind::Today, "clock 0\nstart\n"}};
    const Entry other{3, BoardKind::Chosen, "clock 7\nstart\n"};
    std::string file = exportText({kept[1], other, kept[1]});
    // A damaged game in the middle of the file is skipped; the rest still come in.
    file += "# quorvel game played soon today\nclock 9\n";
    file += entryText({4, BoardKind::Random, "clock 4\nstart\n"});

    const Imported imported = readExport(file);
    ASSERT_FALSE(imported.refused);
    ASSERT_EQ(imported.entries.size(), 4u);
    ASSERT_EQ(imported.damaged.size(), 1u);
    EXPECT_EQ(imported.damaged[0].line, 11);
    const std::vector<Entry> added = newEntries(kept, imported.entries);
    // Reading keeps repeats, hence four entries above; newEntries then drops both copies of the
    // game already kept.
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].played, 3u);
    EXPECT_EQ(added[1].played, 4u);
    EXPECT_TRUE(newEntries(kept, readExport(exportText(kept)).entries).empty());

    // Without the journal title the whole file is refused; with it, an unmarked game counts as one
    // damaged entry.
    EXPECT_TRUE(readExport("clock 1\nstart\n").refused);
    EXPECT_EQ(readExport("# quorvel journal 1\nclock 1\nstart\n").damaged.size(), 1u);
}

TEST(JournalShare, TextNamesBoardTodayScoreAndDifficulty) {
    KeptGame game{"", {TODAY + 9, BoardKind::Today, ""}, {TODAY, IDM_HARD, 530, true}, true};
    EXPECT_EQ(shareText(game, Language::English),
              "quorvel board 1767398400, today 2026-01-03: 530 points, Hard");
    EXPECT_EQ(shareText(game, Language::Japanese),
              "quorvel ボード番号 1767398400（今日 2026-01-03）：530 点、ﾊｰﾄﾞﾓｰﾄﾞ");
    // The date depends on this flag, not on the board number, which is unchanged.
    game.today = false;
    EXPECT_EQ(shareText(game, Language::English), "quorvel board 1767398400: 530 points, Hard");

    // The ends of the 32-bit range, and the leap day of a century year divisible by 400.
    const std::pair<std::uint32_t, const char*> dates[] = {
        {0, "1970-01-01"}, {951782400, "2000-02-29"}, {4294967295u, "2106-02-07"}};
    for (const auto& [seconds, date] : dates)
        EXPECT_EQ(utcDate(seconds), date);
}

TEST(JournalShare, LinkCarriesTheBytes) {
    // The old fragment is replaced. Bytes fb ff split into the six-bit values 62, 63 and 60,
    // written "-", "_" and "8" with no padding.
    EXPECT_EQ(shareLink("https://example.org/q/#old", "\xfb\xff"),
              "https://example.org/q/#replay=-_8");
    std::string bytes;
    // Lengths 0 to 5 cover each remainder of a division by three, where the encoded tail differs.
    for (int length = 0; length < 6; ++length, bytes += static_cast<char>(0xf0 + length))
        EXPECT_EQ(fromBase64Url(base64Url(bytes)), bytes);
    // "+" belongs to the ordinary base64 alphabet, not the URL one. Five characters leave one
    // over, whose six bits cannot make a byte.
    EXPECT_EQ(fromBase64Url("ab+c"), std::nullopt);
    EXPECT_EQ(fromBase64Url("abcde"), std::nullopt);
}

} // namespace
} // namespace quorvel::journal
