// The High Score box and the entry of a finished game's score, with the name dialog.
#include "scores/high_scores.h"

#include <array>
#include <cstdio>

#include "scores/score_messages.h"

namespace quorvel {

namespace {

// The file's table and words as read. A settings word the file does not hold whole becomes
// the current setting, so a write that follows never invents one.
ScoreFile tableAndWords(const ScoreFileRead& read, const FinishedGame& game) {
    ScoreFile found = parseScoreFile(read.held(), ScoreFile{});
    constexpr std::size_t DIFFICULTY_END = SCORE_FILE_SIZE - sizeof found.sound;
    if (read.size < DIFFICULTY_END)
        found.difficulty = game.difficulty;
    if (read.size < SCORE_FILE_SIZE)
        found.sound = game.sound;
    return found;
}

void showTable(Host& window, const ScoreTable& table) {
    window.messageBox(formatTable(table, &window), HIGH_SCORE_CAPTION, BoxButtons::Ok);
}

} // namespace

std::string formatTable(const ScoreTable& table, const Host* window) {
    std::string text;
    for (std::size_t rank = 0; rank < table.size(); ++rank) {
        // " 1 : ", the score right-aligned in at least 4 of its up to 11 characters, " : ".
        std::array<char, 24> head{};
        const int written =
            std::snprintf(head.data(), head.size(), "%s%zu : %4d : ", rank ? "\n " : " ", rank + 1,
                          static_cast<int>(static_cast<std::int32_t>(table[rank].score)));
        if (written < 0)
            return {};
        text.append(head.data(), std::min(static_cast<std::size_t>(written), head.size() - 1));
        const std::string_view name = nameText(table[rank].name);
        text += window ? window->shownName(name) : std::string(name);
    }
    return text;
}

std::optional<std::size_t> rankFor(const ScoreTable& table, std::uint32_t score) {
    for (std::size_t place = 0; place < table.size(); ++place)
        if (table[place].score < score)
            return place;
    return std::nullopt;
}

void insertEntry(ScoreTable& table, std::size_t place, const ScoreEntry& entry) {
    for (std::size_t k = table.size() - 1; k > place; --k)
        table[k] = table[k - 1];
    table[place] = entry;
}

void showHighScores(Host& window) {
    const StoredFile stored = readStoredFile(window);
    // A file there but unread is not to be taken for an empty table.
    if (stored.unread) {
        tellScoresNotRead(window, stored.fault);
        return;
    }
    // No file, or none that can be opened: the defaults, as the file would make them.
    showTable(window, stored.read ? parseScoreFile(stored.read->held(), ScoreFile{}).entries
                                  : defaultTable());
}

std::optional<std::size_t> enterHighScore(Host& window, const FinishedGame& game,
                                          NameField& lastPlayerName) {
    const std::uint32_t score = game.score;
    const StoredFile before = readStoredFile(window);
    if (!before.read) {
        // With no file at all the game goes on as if nothing were kept, unless the run tried
        // to make one and could not; a file there that cannot be had is told of. Any score
        // above 0 would enter the default table, and 0 never enters.
        const FileFault why = before.unread ? before.fault : game.unmade;
        if (why != FileFault::None && score > 0)
            tellScoreNotSaved(window, why);
        return std::nullopt;
    }
    const std::optional<std::size_t> place =
        rankFor(tableAndWords(*before.read, game).entries, score);
    if (!place)
        return std::nullopt;
    if (before.fault == FileFault::ReadOnly) {
        // No name is asked for an entry that cannot be kept.
        tellScoreNotSaved(window, before.fault);
        return std::nullopt;
    }

    // Cancel keeps the name confirmed earlier in this run, or the empty one.
    if (const auto typed = window.askName(window.shownName(nameText(lastPlayerName))))
        lastPlayerName = nameField(window.storedName(*typed));
    const ScoreEntry entry{score, nameField(nameText(lastPlayerName))};

    // Another running copy may have written the file while the dialog was open: enter the
    // score into what the file holds now, read and rewritten under one exclusive open, so
    // no score of another copy is lost.
    OpenedFile file = window.openScoreFile(FileOpen::Existing);
    if (!file) {
        // Gone, held elsewhere or read-only now: nothing we have not read is overwritten.
        tellScoreNotSaved(window, file.fault());
        return std::nullopt;
    }
    const ScoreFileRead read = readScoreFile(*file);
    if (read.fault != FileFault::None) {
        tellScoreNotSaved(window, read.fault);
        return std::nullopt;
    }
    ScoreFile now = tableAndWords(read, game);
    const std::optional<std::size_t> placeNow = rankFor(now.entries, score);
    if (placeNow) {
        insertEntry(now.entries, *placeNow, entry);
        if (const FileFault fault = writeScoreFile(*file, now, read.held());
            fault != FileFault::None) {
            file.reset();
            tellScoreNotSaved(window, fault);
            return std::nullopt;
        }
    }
    file.reset();
    // When scores written meanwhile leave this one out, the file is left as it is and the
    // player sees the table as it now stands, and why the name asked for is not in it.
    if (placeNow)
        showTable(window, now.entries);
    else
        tellEntryCrowdedOut(window, formatTable(now.entries, &window));
    return placeNow;
}

} // namespace quorvel
