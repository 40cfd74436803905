// The keyboard and the pause: each key forwarded as the press it stands for.
#include "program/program.h"

namespace quorvel {

void Program::onKey(Host& window, Key key) {
    if (!game)
        return;
    if (key == Key::P || key == Key::Pause) {
        // Under a dialog left open beside the game (How to Play), P goes on, as the panel
        // says and as a press on it does.
        if (pausedByDialog_ && !pausedByKey_ && !pausedByHiding_)
            endPause(window);
        else
            setPauseReason(window, pausedByKey_, !pausedByKey_);
        return;
    }
    // The board is hidden: nothing can be done on it.
    if (game->paused())
        return;
    switch (key) {
    case Key::Left:
        game->moveCursor(window, -1, 0);
        break;
    case Key::Right:
        game->moveCursor(window, +1, 0);
        break;
    case Key::Up:
        game->moveCursor(window, 0, -1);
        break;
    case Key::Down:
        game->moveCursor(window, 0, +1);
        break;
    case Key::Space:
    case Key::Return:
        game->layAtCursor(window);
        break;
    case Key::BackSpace:
    case Key::Delete:
        game->discardNext(window);
        break;
    case Key::F:
        game->pressFinish(window);
        break;
    case Key::P:
    case Key::Pause:
        break;
    }
}

void Program::onWindowHidden(Host& window, bool hidden) {
    if (game)
        setPauseReason(window, pausedByHiding_, hidden);
}

void Program::onDialogShown(Host& window, bool shown) {
    if (game)
        setPauseReason(window, pausedByDialog_, shown);
}

void Program::setPauseReason(Host& window, bool& reason, bool on) {
    const bool before = pausedByKey_ || pausedByHiding_ || pausedByDialog_;
    reason = on;
    const bool after = pausedByKey_ || pausedByHiding_ || pausedByDialog_;
    if (!before && after) {
        // Only a game whose timer runs has anything to pause.
        if (!game->pause(window))
            pausedByKey_ = pausedByHiding_ = pausedByDialog_ = false;
    } else if (before && !after) {
        game->resume(window);
    }
}

void Program::endPause(Host& window) {
    pausedByKey_ = pausedByHiding_ = pausedByDialog_ = false;
    if (game && game->paused())
        game->resume(window);
}

} // namespace quorvel
