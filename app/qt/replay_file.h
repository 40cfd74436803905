// Replay files on disk: written whole or not at all, read with their errors told.
#pragma once

#include <QString>
#include <optional>
#include <string>

namespace quorvel {

// Writes `text` to `path` through a temporary file beside it, renamed over it at the end;
// the error in words, or nothing once the file is in place.
std::optional<QString> writeReplayFile(const QString& path, const std::string& text);
// The file's text, or the error in words.
std::optional<QString> readReplayFile(const QString& path, std::string& text);

} // namespace quorvel
