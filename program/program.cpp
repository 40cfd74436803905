// The message handlers: each decodes nothing more and forwards to the Game.
#include "program/program.h"

#include "scores/high_scores.h"
#include "scores/score_messages.h"
#include "scores/settings.h"

namespace quorvel {

bool Program::onCreate(Host& window) {
    window.removeScoreFileLeftovers();
    // The Game's construction reads the settings, so they are loaded first.
    takeLoad(loadSettings(window, currentDifficulty_, currentSound_));
    lastPlayerName.fill(0);
    game = std::make_unique<Game>(window, random, currentDifficulty_, currentSound_);
    return true;
}

void Program::onDestroy(Host& window) {
    pausedByKey_ = pausedByHiding_ = pausedByDialog_ = false;
    window.killTimer();
    game.reset();
    window.postQuit(0);
}

void Program::onPaint(Host& window) {
    if (!game)
        return;
    if (firstBoard_ && !game->backBuffer) {
        startSeeded(window, *firstBoard_, false);
        firstBoard_.reset();
    }
    game->paint(window);
    // A paint nested under the "Game Over" box may already have moved on to the scores, and
    // a window closed under the box has taken the Game with it.
    if (game && game->takeScoresTurn()) {
        lastPlace = enterHighScore(
            window, {game->score, currentDifficulty_, currentSound_, unmade_}, lastPlayerName);
        ++scoresEntered;
    }
}

void Program::onLeftButtonDown(Host& window, int x, int y) {
    if (!game)
        return;
    // A press on the panel goes on with the game, and does nothing on the hidden board.
    if (game->paused()) {
        endPause(window);
        return;
    }
    if (game->hideCursor())
        window.invalidate();
    game->onLeftClick(window, x, y);
}

void Program::onTimer(Host& window) {
    // A tick the platform still delivers after the pause stopped the timer is none.
    if (game && !game->paused())
        game->onTimerTick(window);
}

void Program::afterMessageLoop(Host& window) {
    window.stopSound();
    saveOptions(window);
}

void Program::takeLoad(const LoadedSettings& loaded) {
    optionsFromFile_ = loaded.fromFile();
    startFault_ = loaded.fault;
    unmade_ = loaded.unmade ? loaded.fault : FileFault::None;
}

void Program::fileMadeElsewhere() {
    optionsFromFile_ = false;
    startFault_ = FileFault::HeldElsewhere;
}

void Program::tellOptionLoss(Host& window) {
    if (optionsFromFile_ || optionLossTold_)
        return;
    optionLossTold_ = true;
    tellOptionsNotKept(window, startFault_);
}

void Program::saveOptions(Host& window) {
    // A failed save leaves the file as it was; the window is gone, so nothing is shown.
    if (optionsFromFile_)
        saveSettings(window, currentDifficulty_, currentSound_);
}

} // namespace quorvel
