// Which command ids are options: the Options menu's two groups, each a choice of one.
#pragma once

#include "res/resource.h"

namespace quorvel {

constexpr bool isDifficultyCommand(int id) {
    return id >= IDM_EASY && id <= IDM_HARD;
}
constexpr bool isSoundCommand(int id) {
    return id == IDM_SOUND_ON || id == IDM_SOUND_OFF;
}
// The options carry check marks, which only the game sets.
constexpr bool isOptionCommand(int id) {
    return isDifficultyCommand(id) || isSoundCommand(id);
}

} // namespace quorvel
