// Program: what one running copy of the game holds, and the message handlers every front end
// calls.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "game/game.h"
#include "game/random.h"
#include "program/keys.h"
#include "scores/score_file.h"
#include "scores/settings.h"
#include "seam/host.h"

namespace quorvel {

// Each front end owns one and turns its platform's events into these calls. The Game lives
// from onCreate to onDestroy; the rest outlives it until the process ends.
class Program {
  public:
    bool onCreate(Host& window);
    void onDestroy(Host& window);
    void onPaint(Host& window);
    void onLeftButtonDown(Host& window, int x, int y);
    void onCommand(Host& window, int commandId);
    void onTimer(Host& window);
    // A key pressed in the game's window (none arrive under a box, as no presses do).
    void onKey(Host& window, Key key);
    // The window was minimised or hidden (true), or shown again (false): the game pauses
    // meanwhile. A pause by key outlasts it.
    void onWindowHidden(Host& window, bool hidden);
    // A dialog of the front end's own opened over the window (true) or closed (false): the
    // game pauses while it is open, as by P, and goes on when it closes unless P holds it.
    void onDialogShown(Host& window, bool shown);
    bool paused() const { return game && game->paused(); }
    // After the message loop, either way out: stop the sound, then save the settings.
    void afterMessageLoop(Host& window);
    // Board numbers. A new game on the board `board` (the second a board is seeded with);
    // every other new game is seeded with the calendar second it starts in.
    void playBoard(Host& window, std::uint32_t board);
    // The first game, which the first paint sets up, on `board`; before the window is shown.
    void startOnBoard(std::uint32_t board) { firstBoard_ = board; }
    // The number of the board in play; null before the first game.
    std::optional<std::uint32_t> boardInPlay() const;
    // The board in play when it was chosen (a board number, today's board); else null.
    std::optional<std::uint32_t> chosenBoard() const;

    // The game of `from`, a program a replay was played in, goes on here as this program's
    // own, with its options and, when `chosen`, as the chosen board; paused there, it waits
    // for P. The game keeps drawing
    // from `from`'s generator, so `from` must outlive it.
    void adoptGame(Host& window, Program& from, bool chosen);

    // Writes the two options into the score file, unless the run could not have the file at
    // start: then it plays with the defaults and leaves the file's own options as they are.
    void saveOptions(Host& window);
    // Takes what loading the settings found: where they came from, and why not.
    void takeLoad(const LoadedSettings& loaded);
    // The score file another running copy made while this one waited to make its own: its
    // options are that copy's, and this run's are not kept in it.
    void fileMadeElsewhere();
    // The first option chosen in a run that cannot keep it says so, once.
    void tellOptionLoss(Host& window);

    // The two options as menu command ids, loaded from and saved to the score file; 0 before
    // loading. The menu commands set them and the Game's own together.
    std::int32_t currentDifficulty() const { return currentDifficulty_; }
    std::int32_t currentSound() const { return currentSound_; }

    // Null before the window's creation and after its destruction.
    std::unique_ptr<Game> game;
    // The name last confirmed in the name dialog; always holds a zero byte.
    NameField lastPlayerName{};
    // Finished games entered into the table so far, and the place the last one took there.
    std::uint32_t scoresEntered = 0;
    std::optional<std::size_t> lastPlace;
    Random random;

  private:
    std::int32_t currentDifficulty_ = 0;
    std::int32_t currentSound_ = 0;
    // Whether the options came from the score file, or went into a new one, at start.
    bool optionsFromFile_ = false;
    // Why they did not: the file there could not be had, or none could be made.
    FileFault startFault_ = FileFault::None;
    // Why no file could be made at start, when there was none; None otherwise.
    FileFault unmade_ = FileFault::None;
    void startSeeded(Host& window, std::uint32_t board, bool restart);
    std::optional<std::uint32_t> firstBoard_;
    // The chosen board, with the Game's count of games when it started.
    struct Chosen {
        std::uint32_t board;
        std::uint32_t game;
    };
    std::optional<Chosen> chosen_;
    // The reasons to pause; the game goes on once none holds.
    void setPauseReason(Host& window, bool& reason, bool on);
    void endPause(Host& window);
    bool pausedByKey_ = false;
    bool pausedByHiding_ = false;
    bool pausedByDialog_ = false;
    // The options of a run that cannot keep them are told lost once, at the first choice.
    bool optionLossTold_ = false;
};

// Today's board: the start of the UTC day that the calendar second `now` falls in.
constexpr std::uint32_t todaysBoard(std::uint32_t now) {
    return now - now % 86400;
}

// A board number as a player types it, read strictly so that a typo never starts a game on
// some other board: decimal digits only, 0 to 4294967295; anything else is no board.
std::optional<std::uint32_t> parseBoardNumber(std::string_view text);

} // namespace quorvel
