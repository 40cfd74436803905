// Board numbers as a player types them: on the command line and in the Play Board dialog.
#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <string_view>

#include "texts/texts.h"

namespace quorvel {

// Decimal digits only, 0 to 4294967295; anything else is no board.
std::optional<std::uint32_t> parseBoardNumber(std::string_view text);

// Asks for a board until the answer is one or the player cancels; each refusal is told.
std::optional<std::uint32_t> askBoardNumber(QWidget* owner, Language language);

} // namespace quorvel
