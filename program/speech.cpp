// Speech: the game's changes turned into the table of texts' words, a few at a time.
#include "program/speech.h"

#include <array>

namespace quorvel {

namespace {

// Puts the game's state into words, either as news or as an answer. update() compares the game
// with what the last call remembered, joins a phrase for each difference into one line with add(),
// and stores the new state for the next call. The order of its blocks is the order in which things
// are said. answer() reads the present state and remembers nothing. Both fill patterns from the
// table of texts through fillIn(), so word order is left to each language.
constexpr std::array<TextId, PIECE_COUNT> PIECE_WORDS = {
    TextId::SpeakVertical, TextId::SpeakHorizontal,  TextId::SpeakCross,      TextId::SpeakTopRight,
    TextId::SpeakTopLeft,  TextId::SpeakBottomRight, TextId::SpeakBottomLeft,
};
// By -11 - code, as the sheet holds the items.
constexpr std::array<TextId, 5> ITEM_WORDS = {
    TextId::SpeakStopwatch, TextId::SpeakFaster, TextId::SpeakSlower,
    TextId::SpeakDouble,    TextId::SpeakHalve,
};
// By FlowDir.
constexpr std::array<TextId, 4> DIRECTION_WORDS = {
    TextId::SpeakDown,
    TextId::SpeakRight,
    TextId::SpeakUp,
    TextId::SpeakLeft,
};
// The countdown's seconds that are said; the rest pass in silence.
constexpr std::int32_t COUNTDOWN_SAID = 3;

// Other cells, such as laid pieces, are not announced on turning up; they are heard only through
// the cursor's cell.
bool appears(CellCode code) {
    return code == CELL_STOP || isItem(code);
}

std::string number(long long value) {
    return std::to_string(value);
}

void add(std::string& said, const std::string& more) {
    // An empty phrase adds no space, so a line with no news stays empty.
    if (more.empty())
        return;
    if (!said.empty())
        said += ' ';
    said += more;
}

} // namespace

std::string fillIn(std::string_view pattern, const std::vector<std::string>& arguments) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            pattern[i + 1] >= '0' && pattern[i + 1] <= '9') {
            const std::size_t k = static_cast<std::size_t>(pattern[i + 1] - '0');
            // A number with no argument stays in the text as written: "{1}" with one argument
            // comes out as "{1}". Arguments are not searched for placeholders themselves.
            if (k < arguments.size()) {
                out += arguments[k];
                // With the loop's own step this passes the three characters of "{0}".
                i += 2;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string Speech::pieceWords(std::int32_t piece) const {
    // The test keeps the index inside PIECE_WORDS; a value that is no piece gives no words.
    return isPiece(piece) ? words(PIECE_WORDS[static_cast<std::size_t>(piece)]) : std::string();
}

std::string Speech::cellWords(const Game& game, int col, int row) const {
    const CellCode code = game.cells[static_cast<std::size_t>(game.cellIndex(col, row))];
    std::string what;
    if (code == CELL_EMPTY)
        what = words(TextId::SpeakEmpty);
    else if (isPiece(code))
        what = pieceWords(code);
    else if (code == CELL_STOP)
        what = words(TextId::SpeakStop);
    else if (isItem(code))
        what = words(ITEM_WORDS[static_cast<std::size_t>(ITEM_PAUSE - code)]);
    else if (code >= CELL_START && code < CELL_START + 4)
        what = fillIn(words(TextId::SpeakValve),
                      {words(DIRECTION_WORDS[static_cast<std::size_t>(code - CELL_START)])});
    // The lock wraps whatever words were found above, a valve's included; an empty cell is said as
    // empty even if locked.
    if (game.locked[static_cast<std::size_t>(game.cellIndex(col, row))] && code != CELL_EMPTY)
        what = fillIn(words(TextId::SpeakFilled), {what});
    return what;
}

std::string Speech::cellAt(const Game& game, int col, int row) const {
    return fillIn(words(TextId::SpeakCell),
                  {number(col + 1), number(row + 1), cellWords(game, col, row)});
}

std::string Speech::liquidWords(const Game& game) const {
    // Columns and rows count from 0 in the game and from 1 in speech. The mask keeps the direction
    // within its four words.
    return fillIn(words(TextId::SpeakLiquid),
                  {number(game.flowCol + 1), number(game.flowRow + 1),
                   words(DIRECTION_WORDS[static_cast<std::size_t>(game.flowDir) & 3])});
}

std::string Speech::queueWords(const Game& game) const {
    return fillIn(words(TextId::SpeakQueue), {pieceWords(game.queue[0]), pieceWords(game.queue[1]),
                                              pieceWords(game.queue[2])});
}

std::string Speech::answer(const Program& program, Ask ask) const {
    const Game* game = program.game.get();
    // Without a laid board there is no cell to index, so no question gets an answer.
    if (!game || game->cells.empty())
        return {};
    switch (ask) {
    case Ask::Liquid:
        return liquidWords(*game);
    case Ask::Score:
        return fillIn(words(TextId::SpeakScore), {number(game->score)});
    case Ask::Queue:
        return queueWords(*game);
    case Ask::Cursor:
        return cellAt(*game, game->cursorCol, game->cursorRow);
    }
    return {};
}

std::string Speech::update(const Program& program, std::int64_t nowMs) {
    const Game* game = program.game.get();
    if (!game || game->cells.empty() || !game->backBuffer) {
        // Forgetting the game makes the next one a fresh start, and one that is not announced as
        // new.
        known_ = false;
        return {};
    }
    std::string said;
    const bool fresh = !known_ || game->gamesStarted != game_;
    // A fresh game's state becomes the baseline, so the comparisons below find nothing old to
    // report. Two values are left unmatched on purpose: next_ at -1 gets the first piece said, and
    // the cleared cursorCell_ gets a shown cursor's cell said.
    if (fresh) {
        if (known_)
            add(said, words(TextId::SpeakNewGame));
        known_ = true;
        game_ = game->gamesStarted;
        cells_ = game->cells;
        next_ = -1;
        countdown_ = game->countdown;
        flowCol_ = game->flowCol;
        flowRow_ = game->flowRow;
        liquidUnsaid_ = false;
        over_ = game->overState;
        entered_ = program.scoresEntered;
        cursorCell_.clear();
    }

    if (game->paused() != paused_) {
        paused_ = game->paused();
        add(said, words(paused_ ? TextId::PausedTitle : TextId::SpeakResumed));
    }
    // The board is hidden meanwhile: nothing on it is news.
    if (paused_)
        return said;

    if (game->cursorShown) {
        const std::string cell = cellAt(*game, game->cursorCol, game->cursorRow);
        // Comparing the words as well catches a cell that changes under a cursor that stays put,
        // as when a piece is laid there or the cell is locked.
        if (!cursorShown_ || game->cursorCol != cursorCol_ || game->cursorRow != cursorRow_ ||
            cell != cursorCell_)
            add(said, cell);
        cursorCell_ = cell;
    }
    cursorShown_ = game->cursorShown;
    cursorCol_ = game->cursorCol;
    cursorRow_ = game->cursorRow;

    if (game->queue[0] != next_) {
        next_ = game->queue[0];
        add(said, fillIn(words(TextId::SpeakNext), {pieceWords(next_)}));
    }

    for (std::size_t i = 0; i < game->cells.size() && i < cells_.size(); ++i)
        if (appears(game->cells[i]) && game->cells[i] != cells_[i]) {
            // Cells lie row by row: with 10 columns, index 13 is column 3, row 1, said as 4 and 2.
            const int col = static_cast<int>(i) % game->columns;
            const int row = static_cast<int>(i) / game->columns;
            add(said, fillIn(words(TextId::SpeakItem),
                             {cellWords(*game, col, row), number(col + 1), number(row + 1)}));
        }
    cells_ = game->cells;

    if (game->countdown != countdown_) {
        countdown_ = game->countdown;
        // From 5 to 4 is stored in silence, 3, 2 and 1 are said, and 0 announces the flow.
        if (countdown_ > 0 && countdown_ <= COUNTDOWN_SAID)
            add(said, fillIn(words(TextId::SpeakCountdown), {number(countdown_)}));
        else if (countdown_ == 0)
            add(said, words(TextId::SpeakFlowStarts));
    }

    if (game->flowCol != flowCol_ || game->flowRow != flowRow_) {
        flowCol_ = game->flowCol;
        flowRow_ = game->flowRow;
        liquidUnsaid_ = true;
    }
    // A move inside the gap stays flagged and waits for a later call. If the liquid was last said
    // at 10000 and moves at 11000 and 12500, the first call from 13000 on says just the place it
    // has reached by then. Once the game is over the flag no longer speaks.
    if (liquidUnsaid_ && game->overState == Playing && nowMs - liquidSaidAt_ >= LIQUID_GAP_MS) {
        add(said, liquidWords(*game));
        liquidUnsaid_ = false;
        liquidSaidAt_ = nowMs;
    }

    // Only the step out of Playing is said, so later changes between end states stay silent.
    if (game->overState != Playing && over_ == Playing)
        add(said, fillIn(words(TextId::SpeakGameOver), {number(game->score)}));
    over_ = game->overState;
    // The count shows that scores were entered since the last call, even if the place is the same
    // as before. lastPlace counts from 0, so the top place is said as 1.
    if (program.scoresEntered != entered_) {
        entered_ = program.scoresEntered;
        if (program.lastPlace)
            add(said, fillIn(words(TextId::SpeakRank), {number(*program.lastPlace + 1)}));
    }
    return said;
}

} // namespace quorvel
