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
// Bit 24: one of the keys outside the number pad that share its codes (Insert, the arrows).
constexpr LPARAM EXTENDED = LPARAM{1} << 24;

// The further keys of program/keys.h: letters and digits are their own ASCII codes, the pad's
// digits VK_NUMPAD0 on; the pad's 5 and 0 with Num Lock off are VK_CLEAR and an Insert that
// is not the extended one.
std::optional<Key> aliasFor(WPARAM virtualKey, LPARAM flags) {
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return aliasKey(static_cast<char>(virtualKey), false);
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9)
        return aliasKey(static_cast<char>('0' + (virtualKey - VK_NUMPAD0)), true);
    if (virtualKey == VK_CLEAR || (virtualKey == VK_INSERT && !(flags & EXTENDED)))
        return Key::Space;
    return std::nullopt;
}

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
    const std::optional<Key> alias = aliasFor(virtualKey, flags);
    if (alias && !isCursorMove(*alias) && (flags & WAS_DOWN))
        return std::nullopt;
    return alias;
}

} // namespace quorvel
