// The score file on POSIX systems: an exclusive open, and where the desktop keeps it.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "seam/host.h"

namespace quorvel {

// Opens `path` for reading and writing, held with flock(LOCK_EX) until the file is
// destroyed. Another holder is waited for up to `wait`; past it the file counts as
// unavailable, as a sharing violation does on Windows. Null as well when it cannot be
// opened or is not a regular file (a FIFO or a terminal would block the first read).
// CreateNew makes the file only where there is none, and gives it up again should another
// copy have written it before the lock was had.
std::unique_ptr<HostFile>
openExclusive(const std::string& path, FileOpen how,
              std::chrono::milliseconds wait = std::chrono::milliseconds(SCORE_FILE_WAIT_MS));

// $XDG_DATA_HOME/quorvel/Quorvel.hsc, or $HOME/.local/share/quorvel/Quorvel.hsc when
// XDG_DATA_HOME is unset, empty or relative. With createDir the directory is made first
// (new directories 0700). None when HOME is unset, empty or relative too, or when the
// directory cannot be made.
std::optional<std::string> xdgScoreFilePath(bool createDir);

} // namespace quorvel
