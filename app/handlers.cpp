// The six message handlers: each decodes nothing more and forwards to the Game.
#include "app/handlers.h"

#include "scores/scores.h"

namespace quorvel {

std::array<char, 10> lastPlayerName{};

bool onCreate(Host& window) {
    // The Game's construction reads the settings, so they are loaded first.
    loadSettings(window);
    lastPlayerName.fill(0);
    theGame = new Game(window);
    return true;
}

void onDestroy(Host& window) {
    window.killTimer();
    delete theGame;
    theGame = nullptr;
    window.postQuit(0);
}

void onPaint(Host& window) {
    if (!theGame)
        return;
    theGame->paint(window);
    // A paint nested under the "Game Over" box may already have moved on to the scores.
    if (theGame && theGame->overState == Announced) {
        theGame->overState = ScoresDone;
        enterHighScore(window);
    }
}

void onLeftButtonDown(Host& window, bool, int x, int y, unsigned) {
    if (theGame)
        theGame->onLeftClick(window, x, y);
}

void onTimer(Host& window, unsigned timerId) {
    if (theGame)
        theGame->onTimerTick(window, timerId);
}

void afterMessageLoop(Host& window) {
    window.stopSound();
    saveSettings(window);
}

} // namespace quorvel
