// A saved replay's file type: the plain text quorvel-sim reads, with a name ending and a MIME
// type of its own, so that a system opens it with quorvel. Files ending ".txt" are read too.
#pragma once

#include <string_view>

namespace quorvel::replay {

constexpr std::string_view REPLAY_FILE_ENDING = ".quorvel-replay";
constexpr std::string_view REPLAY_MIME_TYPE = "application/x-quorvel-replay";

} // namespace quorvel::replay
