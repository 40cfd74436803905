// What quorvel-sim keeps on disk: the score file, its bytes for a state line, a screen image.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "seam/canvas.h"
#include "seam/host.h"

namespace quorvel::sim {

// The score file at `path`, opened and held as the desktop program holds its own.
OpenedFile openScoreFileAt(const std::string& path, FileOpen how);

// Removes what a creation of the score file at `path` left behind by a copy that is gone.
void removeScoreFileLeftovers(const std::string& path);

// The first `limit` bytes of the file at `path`, or as many as it holds; none when there is
// no regular file, which the game would not read either (a FIFO would block here).
std::optional<std::vector<std::uint8_t>> regularFileBytes(const std::string& path,
                                                          std::size_t limit);

// A binary PPM (P6) of the canvas, written as a new regular file and renamed over `path`;
// false, with `path` as it was, when it cannot be written whole or `path` is no regular file.
bool writePpm(const Canvas& canvas, const std::string& path);

} // namespace quorvel::sim
