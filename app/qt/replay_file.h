// Replay files on disk: written whole or not at all, read with their errors told.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "texts/texts.h"

namespace quorvel {

// Writes `text` to `path` through a temporary file beside it, renamed over it at the end;
// the error in words, or nothing once the file is in place.
std::optional<QString> writeReplayFile(const QString& path, const std::string& text);
// The name a replay is offered under: quorvel-board-N and the replays' own ending.
QString replayFileName(std::optional<std::uint32_t> board);
// Why a replay file was not read: its lead text, and the system's words or the sizes.
struct ReplayReadFailure {
    TextId lead;
    QString detail;
    std::uint64_t size = 0; // a file too large: its size
};

// The lead's text, a too large file's sizes in it.
QString replayReadMessage(const ReplayReadFailure& failure, Language language);
// The file's text, read only from a regular file of at most MAX_REPLAY_BYTES: a FIFO, a
// device or a folder is refused at once, never waited on.
std::optional<ReplayReadFailure> readReplayFile(const QString& path, std::string& text);

} // namespace quorvel
