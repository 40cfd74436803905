// The keys the game answers, as every front end names them to the program.
#pragma once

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

} // namespace quorvel
