// Board numbers as a player types them in the Play Board dialog (parseBoardNumber reads them).
#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>

#include "program/program.h"
#include "texts/texts.h"

namespace quorvel {

// Asks for a board until the answer is one or the player cancels; each refusal is told.
std::optional<std::uint32_t> askBoardNumber(QWidget* owner, Language language);

} // namespace quorvel
