// DialogPause: the player's game waits while a dialog of the program's own is open.
#pragma once

namespace quorvel {

class QtHost;

// While one lives, a dialog of the program's own (How to Play, Play Board, a file dialog, a
// refusal it tells) is open over the window and the player's game waits paused; it goes on
// when the last one closes, as after P, unless P holds it. The game's own boxes (Game Over,
// the table, the quit question, the version, the name) are no such dialogs: the game goes
// on under them.
class DialogPause {
  public:
    explicit DialogPause(QtHost& host);
    ~DialogPause();
    DialogPause(const DialogPause&) = delete;
    DialogPause& operator=(const DialogPause&) = delete;

  private:
    QtHost& host_;
};

} // namespace quorvel
