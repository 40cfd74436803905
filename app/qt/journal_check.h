// A kept game's replay checked as quorvel-sim plays it, giving the figures the statistics use.
#pragma once

#include <string_view>

#include "journal/statistics.h"

namespace quorvel {

journal::CheckOutcome checkKeptGame(std::string_view replay);

} // namespace quorvel
