// The two drawing primitives: opaque sprite copies and single pixels, clipped to the canvas.
#pragma once

#include "seam/canvas.h"
#include "view/sprites.h"

namespace quorvel {

// Copies `sprite` from `sheet` with its top-left corner at (x, y) of `dst`; a sprite partly
// outside is cut off.
void copySprite(Canvas& dst, const Canvas& sheet, const SpriteRect& sprite, long x, long y);
// Sets one pixel; nothing happens outside the canvas.
void plotPixel(Canvas& dst, long x, long y, Pixel colour);

} // namespace quorvel
