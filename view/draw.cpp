// The two drawing primitives, each marking the rows it draws into.
#include "view/draw.h"

#include <algorithm>
#include <cstring>

namespace quorvel {

// Clips against dst alone, so the sprite's rectangle must lie within the sheet.
void copySprite(Canvas& dst, const Canvas& sheet, const SpriteRect& sprite, long x, long y) {
    const long x0 = std::max(0L, x), y0 = std::max(0L, y);
    const long x1 = std::min<long>(dst.width, x + sprite.w);
    const long y1 = std::min<long>(dst.height, y + sprite.h);
    // A sprite wholly outside stops here, before a negative width could turn into a huge byte
    // count.
    if (x0 >= x1 || y0 >= y1)
        return;
    dst.touchRows(static_cast<int>(y0), static_cast<int>(y1));
    const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * sizeof(Pixel);
    for (long dy = y0; dy < y1; ++dy) {
        // Skips what was cut off at the left and top: with x = -5, a 20-wide sprite starts at its
        // column 5 and copies 15 pixels.
        const Pixel* from = sheet.row(static_cast<int>(sprite.y + (dy - y))) + sprite.x + (x0 - x);
        std::memcpy(dst.row(static_cast<int>(dy)) + x0, from, bytes);
    }
}

void plotPixel(Canvas& dst, long x, long y, Pixel colour) {
    if (x < 0 || y < 0 || x >= dst.width || y >= dst.height)
        return;
    dst.at(static_cast<int>(x), static_cast<int>(y)) = colour;
    // The end row is exclusive, so this marks row y alone.
    dst.touchRows(static_cast<int>(y), static_cast<int>(y) + 1);
}

} // namespace quorvel
