// Reaches sideways to the rules.
// clang-format off
#include <game/game.h>
#include "res/resource.h"
