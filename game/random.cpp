// The game's one random generator: a 32-bit linear congruential generator.
#include "game/game.h"

namespace quorvel {

namespace {
std::uint32_t state = 1;
}

void seedRandom(std::uint32_t seed) {
    state = seed;
}

std::int32_t nextRandom() {
    state = state * 214013u + 2531011u;
    return static_cast<std::int32_t>((state >> 16) & 0x7FFF);
}

std::uint32_t randomState() {
    return state;
}

} // namespace quorvel
