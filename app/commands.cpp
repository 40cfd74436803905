// Menu commands and the option operations behind them.
#include "app/handlers.h"
#include "scores/scores.h"

namespace quorvel {

namespace {
const char QUIT_TEXT[] = "Really Quit ?";
const char QUIT_CAPTION[] = "[File]-[Quit]";
const char ABOUT_TEXT[] = "quorvel Version 1.0\n   A pipe-laying puzzle game.";
const char ABOUT_CAPTION[] = "Version";
} // namespace

// Commands that arrive while there is no Game, before onCreate or after onDestroy, are dropped
// here, so the cases below use theGame unchecked.
void onCommand(Host& window, int commandId, void*, int) {
    if (!theGame)
        return;
    switch (commandId) {
    case IDM_NEW:
        window.killTimer();
        theGame->restartGame(window);
        break;
    case IDM_HIGHSCORE:
        showHighScores(window);
        break;
    case IDM_QUIT:
        // Anything but an explicit No quits, also a box that failed to open.
        if (window.messageBox(QUIT_TEXT, QUIT_CAPTION, BoxButtons::YesNo) != BoxAnswer::No)
            window.postQuit(0);
        break;
    case IDM_EASY:
    case IDM_NORMAL:
    case IDM_HARD:
        // The menu id itself is the stored setting, so the three levels share one case. The global
        // is written even when setDifficulty then returns early.
        currentDifficulty = commandId;
        theGame->setDifficulty(window, commandId);
        break;
    case IDM_SOUND_ON:
    case IDM_SOUND_OFF:
        currentSound = commandId;
        theGame->setSound(window, commandId);
        break;
    case IDM_ABOUT:
        theGame->showAbout(window);
        break;
    default:
        break;
    }
}

// Picking the level already in force leaves the running game untouched. A different one abandons
// it: the timer is stopped before the new game is set up, so the old game's ticks do not carry on
// into it.
void Game::setDifficulty(Host& window, int id) {
    if (id == difficulty)
        return;
    checkDifficultyMenu(window, id);
    window.killTimer();
    startNewGame(window);
    window.invalidate();
}

// As with the difficulty, a real change of sound also starts a new game.
void Game::setSound(Host& window, int id) {
    if (id == soundSetting)
        return;
    checkSoundMenu(window, id);
    window.killTimer();
    startNewGame(window);
    window.invalidate();
}

void Game::showAbout(Host& window) {
    window.messageBox(ABOUT_TEXT, ABOUT_CAPTION, BoxButtons::Ok);
}

} // namespace quorvel
