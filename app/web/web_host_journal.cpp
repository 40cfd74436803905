// WebHost's journal: the player's games kept in the page's own database (page/journal.js)
// by the journal layer's keeper, the statistics rebuilt from them, Share, a shared replay
// said to be checked, and the game a closed tab left in play resumed.
#include <emscripten.h>

#include "app/web/web_host.h"
#include "journal/check.h"
#include "journal/resume.h"
#include "journal/share.h"
#include "replay/json.h"
#include "res/resource.h"

namespace quorvel {

namespace {

// clang-format off
EM_JS(int, webInPlayName, (char* buffer, int size), {
    return Module.quorvel.journal.inPlayName(buffer, size);
});
// Names and texts cross as a pointer and a byte count, so q.text is told where they end and no
// terminating NUL is relied on.
EM_JS(void, webJournalWrite, (const char* name, int nameSize, const char* text, int textSize), {
    const q = Module.quorvel;
    q.journal.write(q.text(name, nameSize), q.text(text, textSize));
});
EM_JS(void, webJournalRemove, (const char* name, int nameSize), {
    Module.quorvel.journal.remove(Module.quorvel.text(name, nameSize));
});
EM_JS(int, webJapanese, (), { return globalThis.quorvelWords.language === 'ja' ? 1 : 0; });
// The text is parsed here before the page's journal sees it, so every reply must be well-formed
// JSON: one missing quote or brace makes JSON.parse throw.
EM_JS(void, webJournalResult, (int what, const char* json, int size), {
    Module.quorvel.journal.result(what, JSON.parse(Module.quorvel.text(json, size)));
});
// clang-format on

std::string jsonText(std::string_view text) {
    std::string out;
    replay::appendJsonText(out, text);
    return out;
}

// A missing value becomes JSON null, which keeps "no score yet" apart from a best score of 0.
std::string jsonNumber(std::optional<std::uint32_t> value) {
    return value ? std::to_string(*value) : "null";
}

void result(int what, const std::string& json) {
    webJournalResult(what, json.data(), static_cast<int>(json.size()));
}

// A kept game as the page lists it: what it shows, what Share says, and its entry to watch
// it or share it again.
std::string gameJson(const journal::KeptGame& game, Language language) {
    // Numbers and booleans are written bare, while strings go through jsonText, which supplies the
    // quotes and the escaping. The entry text travels along whole because share() reads it back
    // when the page sends it again.
    return "{\"played\":" + std::to_string(game.entry.played) +
           ",\"date\":" + jsonText(journal::utcDate(game.entry.played)) +
           ",\"board\":" + std::to_string(game.checked.board) + ",\"difficulty\":" +
           jsonText(journal::difficultyName(game.checked.difficulty, language)) +
           ",\"score\":" + std::to_string(game.checked.score) +
           ",\"finished\":" + (game.checked.finished ? "true" : "false") +
           ",\"share\":" + jsonText(journal::shareText(game, language)) +
           ",\"replay\":" + jsonText(game.entry.replay) +
           ",\"entry\":" + jsonText(journal::entryText(game.entry)) + "}";
}

} // namespace

void WebJournalStore::write(const std::string& name, const std::string& text) {
    webJournalWrite(name.data(), static_cast<int>(name.size()), text.data(),
                    static_cast<int>(text.size()));
}

void WebJournalStore::remove(const std::string& name) {
    webJournalRemove(name.data(), static_cast<int>(name.size()));
}

// Sets the language whatever happens, then makes the keeper only if the page gives a usable name.
// Without one keeper_ stays empty, and the methods here that use it test for that first.
void WebHost::openJournal() {
    language_ = webJapanese() ? Language::Japanese : Language::English;
    char name[64] = {};
    const int size = webInPlayName(name, static_cast<int>(sizeof name));
    // The length is passed on explicitly, so a name filling all 64 bytes is still good without a
    // NUL. A size of 0, a negative one or 65 leaves the journal without a keeper.
    if (size > 0 && static_cast<std::size_t>(size) <= sizeof name)
        keeper_.emplace(journalStore_, std::string(name, static_cast<std::size_t>(size)));
}

// While a replay is open the player's game only waits, so nothing is recorded for it.
void WebHost::observeGame(journal::Keeper::Seen seen) {
    if (keeper_ && !replay_)
        keeper_->observe(program_, pump_, calendarSeconds(), seen);
}

// Statistics requests carry stored records and return early. Every other code is taken as exported
// text: its entries are read, stored under their own names and reported back under the same code.
void WebHost::journalMessage(int what, const std::string& bytes) {
    if (what == PAGE_JOURNAL_STATISTICS) {
        // The records as the page holds them: name, NUL, text, NUL, and so on.
        std::vector<journal::StoredEntry> stored;
        // A view moves over the bytes without copying them. For a, NUL, x, NUL the name ends at 1
        // and two bytes go, then the text ends at 1 and two more go, leaving nothing and one
        // record (a, x).
        std::string_view rest = bytes;
        while (!rest.empty()) {
            const std::size_t nameEnd = rest.find('\0');
            const std::string_view name = rest.substr(0, nameEnd);
            // Without a closing NUL the rest is used up whole. Adding 1 to npos would wrap to 0,
            // remove nothing and break the walk. A name cut off this way gets an empty text.
            rest.remove_prefix(nameEnd == std::string_view::npos ? rest.size() : nameEnd + 1);
            const std::size_t textEnd = rest.find('\0');
            stored.push_back({std::string(name), std::string(rest.substr(0, textEnd))});
            rest.remove_prefix(textEnd == std::string_view::npos ? rest.size() : textEnd + 1);
        }
        result(what, statisticsJson(journal::statistics(stored, checks_, calendarSeconds())));
        return;
    }
    const journal::Imported imported = journal::readExport(bytes);
    // A refusal covers the whole text: the return comes before the loop, so nothing has been
    // written.
    if (imported.refused) {
        result(what, "{\"refused\":{\"line\":" + std::to_string(imported.refused->line) +
                         ",\"reason\":" + jsonText(imported.refused->reason) + "}}");
        return;
    }
    std::string names;
    for (const journal::Entry& entry : imported.entries) {
        const std::string name = journal::entryFileName(entry);
        // The check decides only whether the game is offered to go on. An entry that fails it is
        // still written and named below.
        if (what == PAGE_JOURNAL_LEFT) {
            // A game a closed tab left in play: kept unfinished, and offered to go on.
            if (keeper_ && journal::checkKeptGame(entry.replay).checked)
                keeper_->setResumable(entry, name);
        }
        journalStore_.write(name, journal::entryText(entry));
        names += (names.empty() ? "" : ",") + jsonText(name);
    }
    // The object stays open here, since "first" and "resumable" may follow; the closing brace is
    // added when it is sent. Only the first damaged entry is described, the others just counted.
    std::string json =
        "{\"names\":[" + names + "],\"damaged\":" + std::to_string(imported.damaged.size());
    if (!imported.damaged.empty())
        json += ",\"first\":{\"line\":" + std::to_string(imported.damaged.front().line) +
                ",\"reason\":" + jsonText(imported.damaged.front().reason) + "}";
    // Read after the loop, so that it reflects what setResumable was given there.
    if (what == PAGE_JOURNAL_LEFT && keeper_ && keeper_->resumable())
        json += ",\"resumable\":" + jsonText(journal::utcDate(keeper_->resumable()->played));
    result(what, json + "}");
}

std::string WebHost::statisticsJson(const journal::Statistics& stats) const {
    // The page receives the bests by position: easy, normal, hard. A difficulty without a finished
    // figure in the map still fills its place with null.
    const auto best = [&](std::int32_t difficulty) {
        const auto found = stats.bestByDifficulty.find(difficulty);
        return jsonNumber(found == stats.bestByDifficulty.end() ? std::nullopt
                                                                : std::optional(found->second));
    };
    std::string json = "{\"played\":" + std::to_string(stats.gamesPlayed) +
                       ",\"finished\":" + std::to_string(stats.gamesFinished) + ",\"best\":[" +
                       best(IDM_EASY) + "," + best(IDM_NORMAL) + "," + best(IDM_HARD) +
                       "],\"streak\":" + std::to_string(stats.streak) +
                       ",\"nextBoard\":" + std::to_string(stats.secondsToNextBoard) +
                       ",\"scores\":[";
    for (std::size_t i = 0; i < stats.recentScores.size(); ++i)
        json += (i ? "," : "") + std::to_string(stats.recentScores[i]);
    json += "],\"games\":[";
    for (std::size_t i = 0; i < stats.recentGames.size(); ++i)
        json += (i ? "," : "") + gameJson(stats.recentGames[i], language_);
    json += "],\"pastBoards\":[";
    // The std::string is needed because a literal follows: two char pointers cannot be added. The
    // loops above join a std::string next and do without it.
    for (std::size_t i = 0; i < stats.pastBoards.size(); ++i)
        json += std::string(i ? "," : "") +
                "{\"board\":" + std::to_string(stats.pastBoards[i].board) +
                ",\"date\":" + jsonText(journal::utcDate(stats.pastBoards[i].board)) +
                ",\"best\":" + jsonNumber(stats.pastBoards[i].best) + "}";
    json += "],\"chosenBoards\":[";
    bool first = true;
    // Walked from the back, so the last board comes first. A reverse iterator gives no index,
    // hence the flag for the comma.
    for (auto board = stats.bestByBoard.rbegin(); board != stats.bestByBoard.rend(); ++board) {
        json += std::string(first ? "" : ",") + "{\"board\":" + std::to_string(board->first) +
                ",\"best\":" + std::to_string(board->second) + "}";
        first = false;
    }
    json += "],\"damaged\":[";
    for (std::size_t i = 0; i < stats.damaged.size(); ++i)
        json += std::string(i ? "," : "") + "{\"name\":" + jsonText(stats.damaged[i].name) +
                ",\"line\":" + std::to_string(stats.damaged[i].refusal.line) +
                ",\"reason\":" + jsonText(stats.damaged[i].refusal.reason) + "}";
    return json + "]}";
}

// Empty bytes mean the keeper's last game; otherwise they are an entry's text, as gameJson handed
// it out.
void WebHost::share(const std::string& bytes) {
    std::optional<journal::Entry> entry;
    if (bytes.empty())
        entry = keeper_ ? keeper_->lastGame(pump_) : std::nullopt;
    else
        entry = journal::readEntry(bytes).entry;
    // No entry and a failed check both end as an outcome without `checked`, so one test covers
    // them, and past it `entry` is certain to hold a value.
    const journal::CheckOutcome outcome = entry ? checks_.check(*entry) : journal::CheckOutcome{};
    if (!outcome.checked) {
        result(PAGE_JOURNAL_SHARE, "{\"nothing\":true}");
        return;
    }
    // Compared with the board of the day the game was played, not of the day it is shared, so an
    // older daily game still counts. The entry's own claim is not enough: the checked board must
    // agree.
    const bool today = entry->kind == journal::BoardKind::Today &&
                       outcome.checked->board == todaysBoard(entry->played);
    result(PAGE_JOURNAL_SHARE, gameJson({{}, *entry, *outcome.checked, today}, language_));
}

// Sends nothing if the replay never started a game. A game that has not reached ScoresDone is
// reported as unfinished, with the score it has so far.
void WebHost::replayChecked(const Program& replayed) {
    const Game* game = replayed.game.get();
    if (game && game->gamesStarted > 0)
        result(PAGE_JOURNAL_CHECKED,
               "{\"board\":" + std::to_string(game->boardNumber) +
                   ",\"score\":" + std::to_string(game->score) +
                   ",\"finished\":" + (game->overState == ScoresDone ? "true" : "false") + "}");
}

void WebHost::resumeLastGame() {
    if (!keeper_ || !keeper_->resumable() || replay_)
        return;
    // Must come before resumeGame, while the program and pump still hold the game being left.
    keeper_->beforeLeaving(pump_);
    std::unique_ptr<replay::ScriptRun> run =
        journal::resumeGame(program_, pump_, *keeper_->resumable());
    // On failure resumedRun_ is left alone, because a game resumed earlier may still be drawing
    // from that run's generator.
    if (!run)
        return;
    // The game draws from the replay's generator from now on.
    resumedRun_ = std::move(run);
    stopSound();
    // The keeper is told only now, when the program and pump already hold the resumed game.
    keeper_->resumed(program_, pump_, calendarSeconds());
    // The canvas still shows the game that was left, so updating touched rows alone could leave
    // parts of it standing.
    presentWhole_ = true;
    pump_.requestRepaint();
    result(PAGE_JOURNAL_RESUMED, "{}");
}

} // namespace quorvel
