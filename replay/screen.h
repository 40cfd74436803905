// What the simulator shows of a back buffer: its FNV-1a hash.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "seam/canvas.h"

namespace quorvel::replay {

// A hash as 16 lower-case hex digits.
std::string hashText(std::uint64_t hash);

// The screen key: 64-bit FNV-1a over the pixels as R, G, B bytes, rows top to bottom, for a
// canvas that changes little between calls. A step of FNV-1a, h -> (h ^ byte) * prime, leaves
// h's low byte depending on nothing but the low byte before it and the byte, and adds to
// h * prime an amount that those two decide; so a run of n bytes takes h to
// h * prime^n + tail(run, low byte of h). The rows are cut into short pieces, and each
// piece's tails are kept, by low byte, until the piece changes: a piece that did not change
// costs one multiply and one add, whatever came before it, and the result is FNV-1a's
// exactly.
class ScreenHasher {
  public:
    std::uint64_t hash(const Canvas& canvas);

  private:
    // Pixels in a piece of a row: small enough that a change costs little to hash again.
    static constexpr int PIECE = 64;
    static constexpr std::size_t LOW_BYTES = 256;
    int width_ = -1;
    int height_ = -1;
    std::size_t pieces_ = 0;       // a row's
    std::uint64_t piecePower_ = 1; // prime^(3 * PIECE)
    std::uint64_t lastPower_ = 1;  // prime^(3 * the last piece's width)
    std::vector<Pixel> pixels_;    // the canvas last hashed
    // LOW_BYTES a piece, by the low byte the piece begins with; each is known while it was
    // made in the piece's present version, which moves on as the piece changes.
    struct Tail {
        std::uint64_t add;
        std::uint32_t version;
    };
    std::vector<Tail> tails_;
    std::vector<std::uint32_t> versions_;
};

} // namespace quorvel::replay
