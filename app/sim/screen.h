// What the simulator shows of a back buffer: its FNV-1a hash and its PPM image.
#pragma once

#include <cstdint>
#include <string>

#include "view/canvas.h"

namespace quorvel::sim {

// 64-bit FNV-1a over the pixels as R, G, B bytes, rows top to bottom.
std::uint64_t screenHash(const Canvas& canvas);
// The hash as 16 lower-case hex digits.
std::string screenHashText(const Canvas& canvas);

// A binary PPM (P6) of the canvas; false when the file cannot be written whole.
bool writePpm(const Canvas& canvas, const std::string& path);

} // namespace quorvel::sim
