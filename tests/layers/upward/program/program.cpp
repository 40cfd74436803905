// Every include here points down.
// clang-format off
#include <cstdint>
#  include "game/game.h"
#include <scores/score_file.h>
#include "res/resource.h"
