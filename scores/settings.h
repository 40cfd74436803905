// The two options as the score file keeps them: loaded at start, saved at exit.
#pragma once

#include <cstdint>

#include "seam/host.h"

namespace quorvel {

// Reads the difficulty and sound words over `difficulty` and `sound`, as menu command ids,
// creating the file with the defaults when there is none; a word that is no option's id
// becomes the default. False when there is no file to be had: one exists but another copy
// held it past the wait or it is no regular file, or none can be made. The options are then
// the defaults, and nothing was written.
bool loadSettings(Host& window, std::int32_t& difficulty, std::int32_t& sound);
// Writes the two options into an existing score file, keeping its scores.
void saveSettings(Host& window, std::int32_t difficulty, std::int32_t sound);

} // namespace quorvel
