// The Statistics window's text: what the journal's games give, as lines to read.
#pragma once

#include <cstdint>
#include <string>

#include "journal/statistics.h"
#include "texts/texts.h"

namespace quorvel {

// The figures, the recent scores and games, today's boards of the past weeks and the chosen
// boards with their bests, and the entries left out; lines end in CR LF. `now`: the calendar
// second (UTC) the time to the next board is counted from.
std::string statisticsText(const journal::Statistics& stats, Language language, std::uint32_t now);

} // namespace quorvel
