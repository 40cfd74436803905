// Sharing a game: the short text that names it and the page's link that carries its replay.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "journal/statistics.h"
#include "texts/texts.h"

namespace quorvel::journal {

// `pattern` with "{0}", "{1}"... replaced by the arguments in order, as the table of texts
// writes its blanks.
std::string fillText(std::string_view pattern, std::initializer_list<std::string> args);

// "YYYY-MM-DD" of the UTC day the calendar second falls in.
std::string utcDate(std::uint32_t seconds);

// A difficulty's name (its menu command id), without the menu's access key.
const char* difficultyName(std::int32_t difficulty, Language language);

// Board number, "today" with its date when it was today's board, score and difficulty.
std::string shareText(const KeptGame& game, Language language);

// The link's fragment key: PAGE#SHARE_KEY=DATA, DATA the compressed replay in base64url.
// The fragment never reaches a server.
constexpr std::string_view SHARE_KEY = "replay";
std::string shareLink(std::string_view page, std::string_view compressedReplay);

std::string base64Url(std::string_view bytes);
// None for anything but unpadded base64url.
std::optional<std::string> fromBase64Url(std::string_view text);

} // namespace quorvel::journal
