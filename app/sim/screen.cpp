// The screen hash and the PPM image of a back buffer.
#include "app/sim/screen.h"

#include <cstdio>
#include <vector>

namespace quorvel::sim {

namespace {
constexpr std::uint64_t FNV_OFFSET_BASIS = 0xcbf29ce484222325ull;
constexpr std::uint64_t FNV_PRIME = 0x100000001b3ull;
} // namespace

std::uint64_t screenHash(const Canvas& canvas) {
    std::uint64_t hash = FNV_OFFSET_BASIS;
    for (const Pixel pixel : canvas.pixels) {
        // 0xFFRRGGBB: red, green, blue in that order.
        hash = (hash ^ ((pixel >> 16) & 0xFF)) * FNV_PRIME;
        hash = (hash ^ ((pixel >> 8) & 0xFF)) * FNV_PRIME;
        hash = (hash ^ (pixel & 0xFF)) * FNV_PRIME;
    }
    return hash;
}

std::string screenHashText(const Canvas& canvas) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::uint64_t hash = screenHash(canvas);
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4)
        text[static_cast<std::size_t>(i)] = HEX[hash & 15];
    return text;
}

bool writePpm(const Canvas& canvas, const std::string& path) {
    std::string image =
        "P6\n" + std::to_string(canvas.width) + " " + std::to_string(canvas.height) + "\n255\n";
    image.reserve(image.size() + canvas.pixels.size() * 3);
    for (const Pixel pixel : canvas.pixels) {
        image += static_cast<char>((pixel >> 16) & 0xFF);
        image += static_cast<char>((pixel >> 8) & 0xFF);
        image += static_cast<char>(pixel & 0xFF);
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool whole = std::fwrite(image.data(), 1, image.size(), file) == image.size();
    const bool closed = std::fclose(file) == 0;
    if (!(whole && closed)) {
        // A half-written image would pass for a real one.
        std::remove(path.c_str());
        return false;
    }
    return true;
}

} // namespace quorvel::sim
