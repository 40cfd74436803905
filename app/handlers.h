// The six message handlers every front end calls, and the process-wide values beside the Game.
#pragma once

#include <array>
#include <cstdint>

#include "app/host.h"
#include "game/game.h"

namespace quorvel {

// The name last confirmed in the name dialog; always holds a zero byte.
extern std::array<char, 10> lastPlayerName;

bool onCreate(Host& window);
void onDestroy(Host& window);
void onPaint(Host& window);
void onLeftButtonDown(Host& window, bool doubleClick, int x, int y, unsigned keyFlags);
void onCommand(Host& window, int commandId, void* control, int notificationCode);
void onTimer(Host& window, unsigned timerId);

// After the message loop, either way out: stop the sound, then save the settings.
void afterMessageLoop(Host& window);

// A click's coordinates as the platform packs them: the low and high 16-bit words of
// lParam, each sign-extended.
constexpr int clickX(std::uint32_t lParam) {
    return static_cast<std::int16_t>(lParam & 0xFFFF);
}
constexpr int clickY(std::uint32_t lParam) {
    return static_cast<std::int16_t>(lParam >> 16);
}

} // namespace quorvel
