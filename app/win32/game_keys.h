// The game's keys by their Windows virtual-key codes.
#pragma once

#include <windows.h>

#include <optional>

#include "program/keys.h"

namespace quorvel {

// The game's key a WM_KEYDOWN stands for, if any: `flags` is its lParam, `chord` whether Ctrl
// is held (Alt makes a WM_SYSKEYDOWN). Held down, only the arrows go on.
std::optional<Key> gameKey(WPARAM virtualKey, LPARAM flags, bool chord);

} // namespace quorvel
