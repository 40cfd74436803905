// The board cursor: an outline on its cell's outer ring, kept on top of all drawing there.
#include "game/game.h"

#include <algorithm>

namespace quorvel {

namespace {

// Draws the outline into the back buffer itself, so the pixels it covers have to be kept in
// underCursor_. dropCursor saves and covers them, liftCursor puts them back, and keepCursorOver
// does the saving again where something was drawn across the ring. cursorShown says the cursor is
// wanted, cursorDrawn_ that its ring is in the buffer. A lift finds the ring through cursorCol and
// cursorRow, so it must come before they change.
constexpr int LAST = CELL_SIZE - 1;

// A pixel's place in the ring, row by row, or -1 for one inside it.
constexpr int ringIndex(int dx, int dy) {
    // The slots run through the top row, then two for each middle row, then the bottom row. With
    // cells 4 pixels wide, the top would take 0..3, the middle rows 4..7 and the bottom 8..11.
    if (dy == 0)
        return dx;
    if (dy == LAST)
        return CELL_SIZE + 2 * (LAST - 1) + dx;
    if (dx == 0 || dx == LAST)
        return CELL_SIZE + 2 * (dy - 1) + (dx == LAST ? 1 : 0);
    return -1;
}

} // namespace

void Game::moveCursor(Host& window, int dCol, int dRow) {
    if (overState != Playing || !backBuffer || columns <= 0 || rows <= 0)
        return;
    const std::int32_t col = std::clamp(cursorCol + dCol, 0, columns - 1);
    const std::int32_t row = std::clamp(cursorRow + dRow, 0, rows - 1);
    // A move stopped by the board's edge changes nothing, but a cursor still hidden goes on to be
    // shown.
    if (cursorShown && col == cursorCol && row == cursorRow)
        return;
    if (cursorDrawn_)
        liftCursor();
    cursorCol = col;
    cursorRow = row;
    cursorShown = true;
    dropCursor();
    window.invalidate();
}

// Requests no repaint itself; the result tells the caller whether the cursor had been showing.
bool Game::hideCursor() {
    if (!cursorShown)
        return false;
    cursorShown = false;
    if (cursorDrawn_)
        liftCursor();
    return true;
}

void Game::dropCursor() {
    const Point cell = posBoard(cursorCol, cursorRow);
    const int left = clientRect.left + cell.x;
    const int top = clientRect.top + cell.y;
    // A cell not wholly on the canvas gets no ring, and cursorDrawn_ is not set, so no lift will
    // write there later.
    if (!backBuffer || left < 0 || top < 0 || left + CELL_SIZE > backBuffer->width ||
        top + CELL_SIZE > backBuffer->height)
        return;
    for (int dy = 0; dy < CELL_SIZE; ++dy)
        for (int dx = 0; dx < CELL_SIZE; ++dx)
            if (const int k = ringIndex(dx, dy); k >= 0) {
                Pixel& pixel = backBuffer->at(left + dx, top + dy);
                underCursor_[static_cast<std::size_t>(k)] = pixel;
                pixel = CURSOR_COLOUR;
            }
    backBuffer->touchRows(top, top + CELL_SIZE);
    cursorDrawn_ = true;
}

// Checks no bounds: its callers here first test cursorDrawn_, which dropCursor sets only after its
// own check.
void Game::liftCursor() {
    cursorDrawn_ = false;
    const Point cell = posBoard(cursorCol, cursorRow);
    const int left = clientRect.left + cell.x;
    const int top = clientRect.top + cell.y;
    for (int dy = 0; dy < CELL_SIZE; ++dy)
        for (int dx = 0; dx < CELL_SIZE; ++dx)
            if (const int k = ringIndex(dx, dy); k >= 0)
                backBuffer->at(left + dx, top + dy) = underCursor_[static_cast<std::size_t>(k)];
    backBuffer->touchRows(top, top + CELL_SIZE);
}

// Takes a rectangle in canvas coordinates that has just been drawn. Its new pixels replace the
// saved ones, so a later lift brings back the fresh picture. It must run after the drawing, or the
// cursor's own colour would be saved as background. Where rectangle and cell do not meet, the
// loops run zero times.
void Game::keepCursorOver(long x, long y, int w, int h) {
    const Point cell = posBoard(cursorCol, cursorRow);
    const long left = static_cast<long>(clientRect.left) + cell.x;
    const long top = static_cast<long>(clientRect.top) + cell.y;
    const long x0 = std::max(x, left), x1 = std::min(x + w, left + CELL_SIZE);
    const long y0 = std::max(y, top), y1 = std::min(y + h, top + CELL_SIZE);
    for (long py = y0; py < y1; ++py)
        for (long px = x0; px < x1; ++px)
            if (const int k = ringIndex(static_cast<int>(px - left), static_cast<int>(py - top));
                k >= 0) {
                Pixel& pixel = backBuffer->at(static_cast<int>(px), static_cast<int>(py));
                underCursor_[static_cast<std::size_t>(k)] = pixel;
                pixel = CURSOR_COLOUR;
            }
}

} // namespace quorvel
