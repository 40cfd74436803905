// The game's strict reader for the sprite sheet's 4-bit BMP.
#pragma once

#include <optional>

#include "seam/byte_view.h"
#include "seam/canvas.h"

namespace quorvel {

// Reads a whole BMP file ("BM" header first) or a bare DIB (a BITMAPINFOHEADER first, as a
// Win32 bitmap resource holds it) and returns the SHEET_WIDTH x SHEET_HEIGHT picture. Anything
// but an uncompressed 4-bit picture of exactly that size, wholly inside `bytes`, gives nothing.
std::optional<Canvas> decodeSheet(ByteView bytes);

} // namespace quorvel
