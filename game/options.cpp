// The options: difficulty and sound, each a group of menu check marks, and the about box.
#include "game/game.h"

namespace quorvel {

namespace {

const char ABOUT_TEXT[] = "quorvel Version 1.0\n   A pipe-laying puzzle game.";
const char ABOUT_CAPTION[] = "Version";

// Checks `id` and clears the rest of the group first..last; an id outside it changes nothing.
void checkGroup(Host& window, int first, int last, int id) {
    if (id < first || id > last)
        return;
    for (int item = first; item <= last; ++item)
        window.checkMenuItem(item, item == id);
}

} // namespace

void Game::checkDifficultyMenu(Host& window, int id) {
    difficulty = id;
    checkGroup(window, IDM_EASY, IDM_HARD, id);
}

void Game::checkSoundMenu(Host& window, int id) {
    soundSetting = id;
    checkGroup(window, IDM_SOUND_ON, IDM_SOUND_OFF, id);
}

void Game::setDifficulty(Host& window, int id) {
    if (id == difficulty)
        return;
    checkDifficultyMenu(window, id);
    stopTimer(window);
    restartGame(window);
}

void Game::setSound(Host& window, int id) {
    if (id == soundSetting)
        return;
    checkSoundMenu(window, id);
    stopTimer(window);
    restartGame(window);
}

void Game::showAbout(Host& window) {
    window.messageBox(ABOUT_TEXT, ABOUT_CAPTION, BoxButtons::Ok);
}

} // namespace quorvel
