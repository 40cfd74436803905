// The game's one random generator: a 32-bit linear congruential generator.
#pragma once

#include <cstdint>

namespace quorvel {

// Owned by the program: its state outlives each Game, and a new game seeds it afresh.
struct Random {
    std::uint32_t state = 1;

    void seedRandom(std::uint32_t seed) { state = seed; }
    // 0..32767.
    std::int32_t nextRandom() {
        state = state * 214013u + 2531011u;
        return static_cast<std::int32_t>((state >> 16) & 0x7FFF);
    }
    // Every placement draw is reduced modulo 4093 first, then to 0..n - 1.
    std::int32_t randomBelow(std::int32_t n) { return nextRandom() % 4093 % n; }
};

} // namespace quorvel
