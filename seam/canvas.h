// Canvas: a plain 32-bit RGB picture; the back buffer and the decoded sheet are both one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quorvel {

// Pixels are 0xFFRRGGBB, rows top to bottom: what a Win32 32-bit DIB and a
// Qt RGB32 image hold in memory, so a front end shows them without conversion.
using Pixel = std::uint32_t;

constexpr Pixel rgb(unsigned r, unsigned g, unsigned b) {
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
    // 1 for each row drawn into since the last present: a flow step touches a handful of
    // rows, so a front end that copies only what changed need look at no others.
    std::vector<std::uint8_t> touchedRows;

    Canvas() = default;
    Canvas(int w, int h, Pixel fill = rgb(0, 0, 0))
        : width(w), height(h),
          pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill),
          touchedRows(static_cast<std::size_t>(h), 1) {}

    // Rows top..bottom - 1, already clipped to the canvas.
    void touchRows(int top, int bottom) {
        std::fill(touchedRows.begin() + top, touchedRows.begin() + bottom, std::uint8_t{1});
    }
    bool touched(int y) const { return touchedRows[static_cast<std::size_t>(y)] != 0; }
    void clearTouched() { std::fill(touchedRows.begin(), touchedRows.end(), 0); }

    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Pixel* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
    Pixel* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
};

} // namespace quorvel
