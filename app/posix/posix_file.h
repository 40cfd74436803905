// The score file on POSIX systems: an exclusive open, and where the desktop keeps it.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "seam/host.h"

namespace quorvel {

// Opens `path` for reading and writing, held with flock(LOCK_EX) until the file is
// destroyed (ReadOnly: for reading, with LOCK_SH). Another holder is waited for up to
// `wait`; past it the file counts as held elsewhere, as a sharing violation does on Windows.
// No file as well, with the reason, when it cannot be opened or is not a regular file (a
// FIFO or a terminal would block the first read). CreateNew makes the file only where there
// is none: it is written under a name of its own beside `path` and appears under `path`,
// complete, at the flush, unless another copy has made one meanwhile.
OpenedFile
openExclusive(const std::string& path, FileOpen how,
              std::chrono::milliseconds wait = std::chrono::milliseconds(SCORE_FILE_WAIT_MS));

// $XDG_DATA_HOME/quorvel/Quorvel.hsc, or $HOME/.local/share/quorvel/Quorvel.hsc when
// XDG_DATA_HOME is unset, empty or relative. With createDir the directory is made first
// (new directories 0700). None when HOME is unset, empty or relative too, or when the
// directory cannot be made, which `why` then tells.
std::optional<std::string> xdgScoreFilePath(bool createDir, FileFault* why = nullptr);

// Removes the names a creation of `path` left beside it (`path.new-PID`) when the process
// that made them is gone, as a kill between the link and the removal leaves one.
void removeLeftovers(const std::string& path);

} // namespace quorvel
