// A kept game's replay checked by the replay layer, giving the figures the statistics use.
#pragma once

#include <string_view>

#include "journal/statistics.h"

namespace quorvel::journal {

CheckOutcome checkKeptGame(std::string_view replay);

} // namespace quorvel::journal
