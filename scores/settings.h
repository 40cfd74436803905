// The two options as the score file keeps them: loaded at start, saved at exit.
#pragma once

#include <cstdint>

#include "seam/host.h"

namespace quorvel {

// Reads the difficulty and sound words over `difficulty` and `sound`, as menu command ids,
// creating the file with the defaults when there is none; a word that is no option's id
// becomes the default. Tells why there is no file to be had (None when there is one): one
// exists but cannot be had or read, or none can be made whole. The options are then the
// defaults, and nothing was written. A file that may only be read gives its options.
struct LoadedSettings {
    FileFault fault = FileFault::None;
    // Whether the fault is that no file could be made where there was none.
    bool unmade = false;
    bool fromFile() const { return fault == FileFault::None; }
};
LoadedSettings loadSettings(Host& window, std::int32_t& difficulty, std::int32_t& sound);
// Writes the two options into an existing score file, keeping its scores; the file is left
// as it was when that fails, and the reason returned (None when saved).
FileFault saveSettings(Host& window, std::int32_t difficulty, std::int32_t sound);

} // namespace quorvel
