// Player actions: the left press on the Finish button, the discard box or the board.
#include "game/game.h"

namespace quorvel {

namespace {

// Inclusive bounds, in client coordinates.
struct HitArea {
    int left, right, top, bottom;
    constexpr bool contains(int x, int y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
    // The halves round down, which stays inside the inclusive bounds: FINISH_AREA gives (55, 135),
    // DISCARD_AREA (83, 90).
    constexpr Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
};
// One column and one row more than the 41 x 16 button drawn at POS_FINISH.
constexpr HitArea FINISH_AREA{35, 76, 127, 143};
constexpr HitArea DISCARD_AREA{70, 96, 77, 103};

constexpr std::uint32_t DISCARD_COST = 10;
constexpr std::uint32_t REPLACE_COST = 20;

// The scores are unsigned, so the comparison must come before the subtraction, which would wrap
// below zero. At a cost of 10, a score of 25 becomes 15 and a score of 7 becomes 0.
constexpr std::uint32_t penalty(std::uint32_t score, std::uint32_t cost) {
    return score > cost ? score - cost : 0;
}

} // namespace

// Tries the Finish button, the discard box and the board in that order, and the first one hit ends
// the click. The keyboard actions below also come through here, so they obey the same rules and
// costs.
void Game::onLeftClick(Host& window, int x, int y) {
    if (overState != Playing)
        return;
    x -= clientRect.left;
    y -= clientRect.top;

    if (finishArmed == 1 && FINISH_AREA.contains(x, y)) {
        drawFinishPressed();
        stopTimer(window);
        startTimer(window, 0);
        // Only a request is left here; the remaining flow steps are run by the paint.
        finishRequested = 1;
        window.invalidate();
        return;
    }

    if (DISCARD_AREA.contains(x, y)) {
        if (difficulty == IDM_HARD)
            return;
        score = penalty(score, DISCARD_COST);
        advanceQueue();
        drawQueue();
        window.invalidate();
        return;
    }

    // Negative offsets must be refused before the division: it truncates toward zero, so a click
    // just left of the board would otherwise count as column 0.
    const int bx = x - BOARD_ORIGIN.x;
    const int by = y - BOARD_ORIGIN.y;
    if (bx < 0 || by < 0 || bx >= CELL_SIZE * columns || by >= CELL_SIZE * rows)
        return;
    const int col = bx / CELL_SIZE;
    const int row = by / CELL_SIZE;
    const int i = cellIndex(col, row);
    if (cells[i] != CELL_EMPTY) {
        if (locked[i] == 1)
            return;
        // Laying a piece on an item triggers its effect and costs nothing, even in hard mode,
        // where a laid piece cannot be replaced.
        if (isItem(cells[i])) {
            applyItemEffect(window, cells[i]);
        } else {
            if (difficulty == IDM_HARD)
                return;
            score = penalty(score, REPLACE_COST);
        }
    }
    // The piece must be taken before advanceQueue shifts the queue, or the second one would be
    // laid.
    cells[i] = queue[0];
    advanceQueue();
    drawCell(SPR_PIECE[cells[i]], col, row);
    drawQueue();
    window.invalidate();
}

// Adds the clientRect offset that onLeftClick takes off again, and aims at the middle of the cell.
void Game::layAtCursor(Host& window) {
    const Point cell = posBoard(cursorCol, cursorRow);
    onLeftClick(window, clientRect.left + cell.x + CELL_SIZE / 2,
                clientRect.top + cell.y + CELL_SIZE / 2);
}

void Game::discardNext(Host& window) {
    const Point at = DISCARD_AREA.centre();
    onLeftClick(window, clientRect.left + at.x, clientRect.top + at.y);
}

void Game::pressFinish(Host& window) {
    const Point at = FINISH_AREA.centre();
    onLeftClick(window, clientRect.left + at.x, clientRect.top + at.y);
}

void Game::advanceQueue() {
    queue[0] = queue[1];
    queue[1] = queue[2];
    queue[2] = randomBelow(PIECE_COUNT);
}

// The frame goes first because the piece is drawn over it.
void Game::drawQueue() {
    for (int k = 0; k < 3; ++k) {
        drawSprite(SPR_QUEUE_FRAME, posQueueFrame(k));
        drawSprite(SPR_PIECE[queue[k]], posQueuePiece(k));
        drawSprite(SPR_QUEUE_LABEL[k], posQueueLabel(k));
    }
}

void Game::drawFinishPressed() {
    drawSprite(SPR_FINISH_PRESSED, POS_FINISH);
}

} // namespace quorvel
