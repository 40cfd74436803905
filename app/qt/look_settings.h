// The desktop's own settings, beside the score file: the look, which the 52-byte file has no
// room for.
#pragma once

#include <QString>
#include <optional>

namespace quorvel {

// $XDG_CONFIG_HOME/quorvel/quorvel.ini (by default under ~/.config).
QString lookSettingsPath();
// High Contrast as last kept; off when it never was. Reading writes nothing.
bool loadHighContrast();
// Keeps High Contrast for the next start; the reason when it could not.
std::optional<QString> saveHighContrast(bool on);

} // namespace quorvel
