// The keys the game answers, as every front end names them to the program.
#pragma once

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

} // namespace quorvel
