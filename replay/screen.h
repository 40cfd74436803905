// What the simulator shows of a back buffer: its FNV-1a hash.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "seam/canvas.h"

namespace quorvel::replay {

// A hash as 16 lower-case hex digits.
std::string hashText(std::uint64_t hash);

// The screen key: 64-bit FNV-1a over the pixels as R, G, B bytes, rows top to bottom,
// for a canvas that changes little between calls: FNV-1a runs strictly
// in order, so only the rows from the first changed one on are hashed again.
class ScreenHasher {
  public:
    std::uint64_t hash(const Canvas& canvas);

  private:
    int width_ = -1;
    int height_ = -1;
    std::vector<Pixel> pixels_;       // the canvas last hashed
    std::vector<std::uint64_t> rows_; // the hash state as each row begins, and at the end
};

} // namespace quorvel::replay
