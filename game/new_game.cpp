// A new game: the board laid out empty, the valve placed, the queue drawn, the countdown set.
#include "game/game.h"

#include "view/bmp.h"

namespace quorvel {

namespace {

struct IntervalRule {
    std::int32_t difficulty;
    std::int32_t tickInterval;
};
constexpr IntervalRule TICK_INTERVALS[] = {{IDM_EASY, 500}, {IDM_NORMAL, 200}, {IDM_HARD, 100}};

// Where in the valve's cell the head starts, by the outlet's FlowDir.
constexpr int VALVE_START_OFFSET[4] = {14, 14, 5, 5};

} // namespace

void Game::startNewGame(Host& window) {
    stopSounds(window);
    const Size size = window.clientSize();
    const int width = size.width > 0 ? size.width : 0;
    const int height = size.height > 0 ? size.height : 0;

    backBuffer.emplace(width, height);
    // A fresh picture: the cursor, if shown, goes on it once it is drawn.
    cursorDrawn_ = false;
    sheetBitmap = decodeSheet(window.sheetResource());

    columns = boardColumns(size.width);
    rows = boardRows(size.height);
    const std::size_t cellCount =
        columns > 0 && rows > 0 ? static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)
                                : 0;
    cells.assign(cellCount, 0);
    locked.assign(cellCount, 0);

    overState = Playing;
    score = 0;
    spawnClock = 0;
    finishArmed = 0;
    finishRequested = 0;

    for (int x = 0; x < width; x += SPR_BACKGROUND.w)
        for (int y = 0; y < height; y += SPR_BACKGROUND.h)
            drawSprite(SPR_BACKGROUND, x, y);
    if (cellCount > 0) {
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                cells[cellIndex(c, r)] = CELL_EMPTY;
                locked[cellIndex(c, r)] = 0;
                drawCell(SPR_EMPTY, c, r);
            }
        }
    }

    boardNumber = window.calendarSeconds();
    ++gamesStarted;
    random.seedRandom(boardNumber);
    // Modulo 13 first: Down gets four of the thirteen residues.
    const auto dir = static_cast<FlowDir>(random.nextRandom() % 13 % 4);
    // A board too small for the outer ring is refused by every front end; the guard only
    // keeps such a board from dividing by zero.
    const int col = randomBelow(columns > 2 ? columns - 2 : 1) + 1;
    const int row = randomBelow(rows > 2 ? rows - 2 : 1) + 1;
    if (col < columns && row < rows) {
        cells[cellIndex(col, row)] = CELL_START + dir;
        locked[cellIndex(col, row)] = 1;
        drawCell(SPR_START[dir], col, row);
    }
    flowDir = dir;
    flowOffset = VALVE_START_OFFSET[dir];
    flowCol = col;
    flowRow = row;

    for (std::int32_t& piece : queue)
        piece = randomBelow(PIECE_COUNT);
    drawQueue();
    drawSprite(SPR_LOGO, POS_LOGO);

    countdown = COUNTDOWN_START;
    drawSprite(SPR_DIGIT[1], POS_COUNTDOWN_TENS);
    drawSprite(SPR_DIGIT[0], POS_COUNTDOWN_UNITS);
    startTimer(window, COUNTDOWN_PERIOD_MS);

    drawSprite(SPR_SCORE_LABEL, POS_SCORE_LABEL);
    for (int k = 0; k < 5; ++k)
        drawSprite(SPR_DIGIT[0], posScoreDigit(k));

    for (const IntervalRule& rule : TICK_INTERVALS)
        if (rule.difficulty == difficulty)
            tickInterval = rule.tickInterval;

    if (cursorShown)
        dropCursor();
}

void Game::restartGame(Host& window) {
    startNewGame(window);
    window.invalidate();
}

} // namespace quorvel
