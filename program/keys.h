// The keys the game answers, as every front end names them to the program.
#pragma once

#include <optional>
#include <string_view>

namespace quorvel {

enum class Key {
    Left,
    Right,
    Up,
    Down,
    // Lay the next piece at the cursor.
    Space,
    Return,
    // Throw the next piece away.
    BackSpace,
    Delete,
    // Finish.
    F,
    // Pause and go on.
    P,
    Pause,
};

constexpr bool isCursorMove(Key key) {
    return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
}

// The keys' words in quorvel-sim's `key` command, which replays write too. Pause has none: it
// acts as P.
struct KeyWord {
    std::string_view word;
    Key key;
};
constexpr KeyWord KEY_WORDS[] = {
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"Up", Key::Up},
    {"Down", Key::Down},
    {"Space", Key::Space},
    {"Return", Key::Return},
    {"BackSpace", Key::BackSpace},
    {"Delete", Key::Delete},
    {"F", Key::F},
    {"P", Key::P},
};

// More keys for the same presses, for hands used to other layouts: letters by their capital,
// the number pad's digits with Num Lock on (off, they are the arrows already, and 5 and 0 the
// front end's Clear and Insert). None is a shortcut's or an access key's: those come with
// Ctrl or Alt, and an open menu keeps its keys.
struct KeyAlias {
    char name;
    bool keypad;
    Key key;
};
constexpr KeyAlias KEY_ALIASES[] = {
    {'W', false, Key::Up},    {'A', false, Key::Left},  {'S', false, Key::Down},
    {'D', false, Key::Right}, {'K', false, Key::Up},    {'H', false, Key::Left},
    {'J', false, Key::Down},  {'L', false, Key::Right}, {'8', true, Key::Up},
    {'4', true, Key::Left},   {'2', true, Key::Down},   {'6', true, Key::Right},
    {'5', true, Key::Space},  {'0', true, Key::Space},
};

// A gamepad's buttons by their place, whatever a pad names them (South is A on one, Cross on
// another), and the key each stands for: the pad moves the cursor, lays, throws away,
// presses Finish and pauses. Each front end reads its pads' numbering into these.
enum class PadButton { South, East, North, Start, Up, Down, Left, Right };
struct PadBinding {
    PadButton button;
    std::string_view name;
    Key key;
};
constexpr PadBinding PAD_BINDINGS[] = {
    {PadButton::South, "south", Key::Space}, {PadButton::East, "east", Key::BackSpace},
    {PadButton::North, "north", Key::F},     {PadButton::Start, "start", Key::P},
    {PadButton::Up, "up", Key::Up},          {PadButton::Down, "down", Key::Down},
    {PadButton::Left, "left", Key::Left},    {PadButton::Right, "right", Key::Right},
};
// Held down, a direction goes on after PAD_REPEAT_AFTER_MS, once every PAD_REPEAT_EVERY_MS;
// the stick counts as pushed past PAD_STICK_THRESHOLD of its travel.
constexpr int PAD_REPEAT_AFTER_MS = 400;
constexpr int PAD_REPEAT_EVERY_MS = 150;
constexpr double PAD_STICK_THRESHOLD = 0.5;

// The questions a screen reader's player asks by key (Speech answers them): they change
// nothing in the game, so no replay records them.
enum class Ask { Liquid, Score, Queue, Cursor };
struct AskKey {
    char name;
    Ask ask;
};
constexpr AskKey ASK_KEYS[] = {
    {'G', Ask::Liquid},
    {'T', Ask::Score},
    {'Q', Ask::Queue},
    {'C', Ask::Cursor},
};

constexpr std::optional<Ask> askKey(char name) {
    if (name >= 'a' && name <= 'z')
        name = static_cast<char>(name - 'a' + 'A');
    for (const AskKey& key : ASK_KEYS)
        if (key.name == name)
            return key.ask;
    return std::nullopt;
}

// The press a letter (either case) or a digit stands for, on the number pad or off it.
constexpr std::optional<Key> aliasKey(char name, bool keypad) {
    if (name >= 'a' && name <= 'z')
        name = static_cast<char>(name - 'a' + 'A');
    for (const KeyAlias& alias : KEY_ALIASES)
        if (alias.name == name && alias.keypad == keypad)
            return alias.key;
    return std::nullopt;
}

} // namespace quorvel
