// The game's keys by their Windows virtual-key codes.
#include "app/win32/game_keys.h"

namespace quorvel {

namespace {

struct KeyBinding {
    WPARAM virtualKey;
    Key key;
    bool repeats;
};
// The keypad's Enter is VK_RETURN too, and its arrows with Num Lock off the arrows.
constexpr KeyBinding KEY_BINDINGS[] = {
    {VK_LEFT, Key::Left, true},
    {VK_RIGHT, Key::Right, true},
    {VK_UP, Key::Up, true},
    {VK_DOWN, Key::Down, true},
    {VK_SPACE, Key::Space, false},
    {VK_RETURN, Key::Return, false},
    {VK_BACK, Key::BackSpace, false},
    {VK_DELETE, Key::Delete, false},
    {'F', Key::F, false},
    {'P', Key::P, false},
    {VK_PAUSE, Key::Pause, false},
};

// Bit 30 of a key message's lParam: the key was already down, so this is its repeat.
constexpr LPARAM WAS_DOWN = LPARAM{1} << 30;

} // namespace

std::optional<Key> gameKey(WPARAM virtualKey, LPARAM flags, bool chord) {
    // With Ctrl a key is the menu's (Ctrl+N, Ctrl+H) or nobody's.
    if (chord)
        return std::nullopt;
    for (const KeyBinding& binding : KEY_BINDINGS)
        if (binding.virtualKey == virtualKey) {
            if (!binding.repeats && (flags & WAS_DOWN))
                return std::nullopt;
            return binding.key;
        }
    return std::nullopt;
}

} // namespace quorvel
