// The sprite sheet drawn in code, and its encoding as the 4-bit BMP in res/sheet.bmp.
#pragma once

#include <cstdint>
#include <vector>

namespace quorvel {

// SHEET_WIDTH x SHEET_HEIGHT palette indices, row-major from the top-left.
std::vector<std::uint8_t> makeSheetIndices();

// A complete BMP file: 4 bits per pixel, BI_RGB, the 16-colour palette, rows bottom-up.
std::vector<std::uint8_t> encodeSheetBmp(const std::vector<std::uint8_t>& indices);

} // namespace quorvel
