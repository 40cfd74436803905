// Canvas: a plain 32-bit RGB picture; the back buffer and the decoded sheet are both one.
#pragma once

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

    Canvas() = default;
    Canvas(int w, int h, Pixel fill = rgb(0, 0, 0))
        : width(w), height(h),
          pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Pixel* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
    Pixel* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
};

} // namespace quorvel
