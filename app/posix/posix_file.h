// The score file on POSIX systems: an exclusive open, and where the desktop keeps it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "seam/host.h"

namespace quorvel {

// Opens `path` for reading and writing, held with flock(LOCK_EX | LOCK_NB) until the
// file is destroyed. Null when it cannot be opened or another holder has it, as a sharing
// violation is. CreateAlways creates the file or empties it, but only once it is held.
std::unique_ptr<HostFile> openExclusive(const std::string& path, FileOpen how);

// $XDG_DATA_HOME/quorvel/Quorvel.hsc, or $HOME/.local/share/quorvel/Quorvel.hsc when
// XDG_DATA_HOME is unset, empty or relative. With createDir the directory is made first
// (new directories 0700). None without a usable home, or when the directory cannot be made.
std::optional<std::string> xdgScoreFilePath(bool createDir);

} // namespace quorvel
