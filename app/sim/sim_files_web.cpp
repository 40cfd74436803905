// The page's build of quorvel-sim's files and streams: it has none. Its engine checks replays
// against a score file in memory, with no trace and no image, so none of these is reached.
#include "app/sim/engine.h"
#include "app/sim/sim_files.h"

namespace quorvel::sim {

OpenedFile openScoreFileAt(const std::string&, FileOpen) {
    return nullptr;
}

void removeScoreFileLeftovers(const std::string&) {}

std::optional<std::vector<std::uint8_t>> regularFileBytes(const std::string&, std::size_t) {
    return std::nullopt;
}

bool writePpm(const Canvas&, const std::string&) {
    return false;
}

void writeTraceLine(std::ostream&, const std::string&) {}

void appendState(JsonLine&, SimHost&) {}

} // namespace quorvel::sim
