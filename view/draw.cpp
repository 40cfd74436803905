// The two drawing primitives: opaque sprite copies and single liquid pixels.
#include <algorithm>
#include <cstring>

#include "game/game.h"

namespace quorvel {

void Game::drawSprite(const SpriteRect& sprite, int x, int y) {
    if (!backBuffer || !sheetBitmap)
        return;
    Canvas& dst = *backBuffer;
    const Canvas& sheet = *sheetBitmap;
    // Clip against the back buffer; a sprite partly outside is cut off.
    long left = static_cast<long>(clientRect.left) + x;
    long top = static_cast<long>(clientRect.top) + y;
    long x0 = std::max(0L, left), y0 = std::max(0L, top);
    long x1 = std::min<long>(dst.width, left + sprite.w);
    long y1 = std::min<long>(dst.height, top + sprite.h);
    if (x0 >= x1 || y0 >= y1)
        return;
    dst.touchRows(static_cast<int>(y0), static_cast<int>(y1));
    const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * sizeof(Pixel);
    for (long dy = y0; dy < y1; ++dy) {
        const Pixel* from =
            sheet.row(static_cast<int>(sprite.y + (dy - top))) + sprite.x + (x0 - left);
        std::memcpy(dst.row(static_cast<int>(dy)) + x0, from, bytes);
    }
}

void Game::plotFlowPixel(int x, int y) {
    if (!backBuffer)
        return;
    long px = static_cast<long>(clientRect.left) + x;
    long py = static_cast<long>(clientRect.top) + y;
    if (px < 0 || py < 0 || px >= backBuffer->width || py >= backBuffer->height)
        return;
    backBuffer->at(static_cast<int>(px), static_cast<int>(py)) = FLOW_COLOUR;
    backBuffer->touchRows(static_cast<int>(py), static_cast<int>(py) + 1);
}

} // namespace quorvel
