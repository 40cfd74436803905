// The screen hash of a back buffer.
#include "replay/screen.h"

#include <algorithm>
#include <cstring>

namespace quorvel::replay {

namespace {

// Hashes a canvas with 64-bit FNV-1a, rehashing only the row pieces whose tail is out of date.
// hash() compares a piece with its kept copy, raises the piece's version on a difference, and
// folds the piece in as hash * power + tail. When the tail kept for the current low byte belongs
// to another version, hashPixels() makes it anew. The kept pixels, tails and versions fit one
// canvas size, so a new size rebuilds them together.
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
    // The first call with pixels also lands here, as the kept size starts at -1 by -1.
    if (canvas.width != width_ || canvas.height != height_) {
        width_ = canvas.width;
        height_ = canvas.height;
        // Rounded up, so the last piece may be narrower: a width of 165 gives 3 pieces of 64, 64
        // and 37 pixels.
        pieces_ = (width + PIECE - 1) / PIECE;
        // Three factors a pixel, one for each colour byte; the product wraps modulo 2^64 just as
        // the hash does.
        const auto power = [](std::size_t pixels) {
            std::uint64_t product = 1;
            for (std::size_t k = 0; k < 3 * pixels; ++k)
                product *= FNV_PRIME;
            return product;
        };
        piecePower_ = power(PIECE);
        lastPower_ = power(width - (pieces_ - 1) * PIECE);
        pixels_ = canvas.pixels;
        // Version 0 marks a tail not yet made. Pieces start at version 1, so a tail is computed
        // the first time its low byte comes up.
        tails_.assign(height * pieces_ * LOW_BYTES, Tail{0, 0});
        versions_.assign(height * pieces_, 1);
    }
    std::uint64_t hash = FNV_OFFSET_BASIS;
    for (std::size_t y = 0; y < height; ++y) {
        const Pixel* row = canvas.row(static_cast<int>(y));
        Pixel* kept = pixels_.data() + y * width;
        for (std::size_t piece = 0; piece < pieces_; ++piece) {
            const std::size_t from = piece * PIECE;
            const std::size_t count = std::min<std::size_t>(PIECE, width - from);
            const std::size_t index = y * pieces_ + piece;
            std::uint32_t& version = versions_[index];
            if (std::memcmp(row + from, kept + from, count * sizeof(Pixel)) != 0) {
                std::memcpy(kept + from, row + from, count * sizeof(Pixel));
                // Every tail made before is out of date; after 2^32 changes they are made anew.
                if (++version == 0) {
                    version = 1;
                    for (std::size_t low = 0; low < LOW_BYTES; ++low)
                        tails_[index * LOW_BYTES + low].version = 0;
                }
            }
            const std::uint64_t power = count == PIECE ? piecePower_ : lastPower_;
            const std::uint64_t low = hash & 0xFF;
            Tail& tail = tails_[index * LOW_BYTES + low];
            if (tail.version != version) {
                // The piece hashed from its low byte alone: what it adds beyond low * power.
                tail = {hashPixels(low, row + from, count) - low * power, version};
            }
            // The subtraction in the tail may have wrapped below zero; unsigned arithmetic wraps
            // back here, so the sum is still exact.
            hash = hash * power + tail.add;
        }
    }
    return hash;
}

std::string hashText(std::uint64_t hash) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4)
        text[static_cast<std::size_t>(i)] = HEX[hash & 15];
    return text;
}

} // namespace quorvel::replay
