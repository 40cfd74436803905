// The screen hash of a back buffer.
#include "replay/screen.h"

#include <cstring>

namespace quorvel::replay {

namespace {

constexpr std::uint64_t FNV_OFFSET_BASIS = 0xcbf29ce484222325ull;
constexpr std::uint64_t FNV_PRIME = 0x100000001b3ull;

std::uint64_t hashPixels(std::uint64_t hash, const Pixel* pixels, std::size_t count) {
    for (const Pixel* at = pixels; at != pixels + count; ++at) {
        // 0xFFRRGGBB: red, green, blue in that order.
        hash = (hash ^ ((*at >> 16) & 0xFF)) * FNV_PRIME;
        hash = (hash ^ ((*at >> 8) & 0xFF)) * FNV_PRIME;
        hash = (hash ^ (*at & 0xFF)) * FNV_PRIME;
    }
    return hash;
}

} // namespace

std::uint64_t ScreenHasher::hash(const Canvas& canvas) {
    if (canvas.pixels.empty())
        return FNV_OFFSET_BASIS;
    const auto width = static_cast<std::size_t>(canvas.width);
    const auto height = static_cast<std::size_t>(canvas.height);
    std::size_t first = 0;
    if (canvas.width == width_ && canvas.height == height_) {
        while (first < height &&
               std::memcmp(canvas.row(static_cast<int>(first)), pixels_.data() + first * width,
                           width * sizeof(Pixel)) == 0)
            ++first;
    } else {
        width_ = canvas.width;
        height_ = canvas.height;
        pixels_.resize(width * height);
        rows_.assign(height + 1, FNV_OFFSET_BASIS);
    }
    for (std::size_t y = first; y < height; ++y) {
        const Pixel* row = canvas.row(static_cast<int>(y));
        rows_[y + 1] = hashPixels(rows_[y], row, width);
        std::memcpy(pixels_.data() + y * width, row, width * sizeof(Pixel));
    }
    return rows_[height];
}

std::string hashText(std::uint64_t hash) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4)
        text[static_cast<std::size_t>(i)] = HEX[hash & 15];
    return text;
}

} // namespace quorvel::replay
