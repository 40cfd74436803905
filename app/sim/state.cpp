// The `state` line: every field of the Game and the values the program keeps beside it.
#include <algorithm>
#include <string>
#include <vector>

#include "app/sim/engine.h"
#include "app/sim/sim_files.h"
#include "game/game.h"
#include "program/program.h"
#include "scores/score_file.h"

namespace quorvel::sim {

namespace {

// The score file's bytes in lower-case hex, as many as the game reads: the scratch copy of a
// replay being checked, or the file in the score directory.
std::optional<std::string> scoreFileHex(const ScriptedWindow& window, const std::string& path) {
    // Asking for no more than SCORE_FILE_SIZE bounds the read from disk; the copy in memory comes
    // at its full length and is cut below, so both sources give the same text for the same bytes.
    std::optional<std::vector<std::uint8_t>> bytes =
        window.scoreFileOnDisk ? regularFileBytes(path, SCORE_FILE_SIZE) : window.scoreFileInMemory;
    if (bytes && bytes->size() > SCORE_FILE_SIZE)
        bytes->resize(SCORE_FILE_SIZE);
    if (!bytes)
        return std::nullopt;
    static constexpr char HEX[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : *bytes) {
        // High half first, so the byte 0x3F becomes "3f".
        hex += HEX[byte >> 4];
        hex += HEX[byte & 15];
    }
    return hex;
}

// The values 3, 0 and 7 give "[3,0,7]", and an empty container gives "[]". The cast lets enum
// elements through as their numbers.
template <typename Container> std::string jsonArray(const Container& values) {
    std::string out = "[";
    for (const auto value : values) {
        // Longer than the opening bracket means a value is already there, so a comma is due.
        if (out.size() > 1)
            out += ',';
        out += std::to_string(static_cast<std::int64_t>(value));
    }
    return out + "]";
}

// The same names in the same order as appendGame writes them; a field added there needs its key
// here, or the line would lack it whenever there is no game.
constexpr const char* GAME_KEYS[] = {
    "columns", "rows",       "cells",       "locked",       "flowCol",         "flowRow",
    "flowDir", "flowOffset", "queue",       "countdown",    "overState",       "difficulty",
    "score",   "spawnClock", "finishArmed", "soundSetting", "finishRequested", "tickInterval"};

void appendGame(replay::JsonLine& line, const Game& game) {
    // The arrays go in raw because jsonArray has already made them JSON; as text they would become
    // quoted strings.
    line.number("columns", game.columns)
        .number("rows", game.rows)
        .raw("cells", jsonArray(game.cells))
        .raw("locked", jsonArray(game.locked))
        .number("flowCol", game.flowCol)
        .number("flowRow", game.flowRow)
        .number("flowDir", game.flowDir)
        .number("flowOffset", game.flowOffset)
        .raw("queue", jsonArray(game.queue))
        .number("countdown", game.countdown)
        .number("overState", game.overState)
        .number("difficulty", game.difficulty)
        .number("score", game.score)
        .number("spawnClock", game.spawnClock)
        .number("finishArmed", game.finishArmed)
        .number("soundSetting", game.soundSetting)
        .number("finishRequested", game.finishRequested)
        .number("tickInterval", game.tickInterval);
}

} // namespace

// Each key is written whether or not its value exists, with null for a missing one, so state lines
// can be compared key by key.
void appendState(replay::JsonLine& line, ScriptedWindow& host, const std::string& scoreFilePath) {
    const Program& program = host.program;
    const Game* game = program.game.get();
    if (game) {
        appendGame(line, *game);
    } else {
        for (const char* key : GAME_KEYS)
            line.null(key);
    }
    // The condition tests whether a period is present, not whether it is nonzero; there is none
    // without a timer or once quit is posted.
    if (const std::optional<int> period = host.timerPeriod())
        line.number("timer", *period);
    else
        line.null("timer");
    line.number("currentDifficulty", program.currentDifficulty())
        .number("currentSound", program.currentSound())
        .text("lastPlayerName", nameText(program.lastPlayerName))
        .number("random", program.random.state);
    // The same hash text that a present line carries, so the two can be matched; a game may exist
    // before it has a back buffer.
    if (game && game->backBuffer)
        line.text("screen", host.screenText(*game->backBuffer));
    else
        line.null("screen");
    // An empty score file gives an empty string, and only an absent or unreadable one gives null.
    if (const std::optional<std::string> hex = scoreFileHex(host, scoreFilePath))
        line.text("scoreFile", *hex);
    else
        line.null("scoreFile");
}

} // namespace quorvel::sim
