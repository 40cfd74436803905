// The High Score box and the entry of a finished game's score, with the name dialog.
#include "scores/high_scores.h"

#include <array>
#include <cstdio>

namespace quorvel {

namespace {

const std::string HIGH_SCORE_CAPTION = "High Score";

// Reads the whole file. A settings word the file does not hold whole becomes the current
// setting, so a write that follows never invents one.
ScoreFile readScoreFile(HostFile& file, const FinishedGame& game) {
    ScoreFile read;
    readHeader(file);
    readTable(file, read.entries);
    if (readWord(file, read.difficulty) != sizeof read.difficulty)
        read.difficulty = game.difficulty;
    if (readWord(file, read.sound) != sizeof read.sound)
        read.sound = game.sound;
    return read;
}

std::optional<ScoreFile> readScoreFile(Host& window, const FinishedGame& game) {
    auto file = window.openScoreFile(FileOpen::Existing);
    if (!file)
        return std::nullopt;
    return readScoreFile(*file, game);
}

void showTable(Host& window, const ScoreTable& table) {
    window.messageBox(formatTable(table), HIGH_SCORE_CAPTION, BoxButtons::Ok);
}

} // namespace

std::string formatTable(const ScoreTable& table) {
    // A line is at most 29 bytes: " 1 : ", an 11-character number, " : " and 10 name bytes.
    std::array<char, 128> text{};
    const auto score = [&](std::size_t i) {
        return static_cast<int>(static_cast<std::int32_t>(table[i].score));
    };
    const auto length = [&](std::size_t i) {
        return static_cast<int>(nameText(table[i].name).size());
    };
    const int written =
        std::snprintf(text.data(), text.size(), " 1 : %4d : %.*s\n 2 : %4d : %.*s\n 3 : %4d : %.*s",
                      score(0), length(0), table[0].name.data(), score(1), length(1),
                      table[1].name.data(), score(2), length(2), table[2].name.data());
    if (written < 0)
        return {};
    return std::string(text.data(), std::min(static_cast<std::size_t>(written), text.size() - 1));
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
    ScoreTable table = defaultTable();
    if (auto file = window.openScoreFile(FileOpen::Existing)) {
        readHeader(*file);
        readTable(*file, table);
    }
    showTable(window, table);
}

void enterHighScore(Host& window, const FinishedGame& game, NameField& lastPlayerName) {
    const std::uint32_t score = game.score;
    const std::optional<ScoreFile> before = readScoreFile(window, game);
    if (!before)
        return;
    const std::optional<std::size_t> place = rankFor(before->entries, score);
    if (!place)
        return;

    // Cancel keeps the name confirmed earlier in this run, or the empty one.
    if (const auto typed = window.askName(std::string(nameText(lastPlayerName))))
        lastPlayerName = nameField(std::string_view(*typed).substr(0, window.nameCut(*typed)));
    const ScoreEntry entry{score, nameField(nameText(lastPlayerName))};

    // Another running copy may have written the file while the dialog was open: enter the
    // score into what the file holds now, read and rewritten under one exclusive open, so
    // no score of another copy is lost.
    auto file = window.openScoreFile(FileOpen::Existing);
    if (!file) {
        // Gone or held elsewhere: show the entry, but overwrite nothing we have not read.
        ScoreFile shown = *before;
        insertEntry(shown.entries, *place, entry);
        showTable(window, shown.entries);
        return;
    }
    ScoreFile now = readScoreFile(*file, game);
    if (const auto placeNow = rankFor(now.entries, score)) {
        insertEntry(now.entries, *placeNow, entry);
        writeScoreFile(*file, now);
    }
    file.reset();
    // When scores written meanwhile leave this one out, the file is left as it is and the
    // player sees the table as it now stands.
    showTable(window, now.entries);
}

} // namespace quorvel
