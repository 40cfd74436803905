// The Game record: its construction, its sounds, and its drawing into the back buffer.
#include "game/game.h"

#include "view/draw.h"

namespace quorvel {

// No picture or board is made here: the first paint finds no back buffer and calls startNewGame.
// The two menu calls also store difficulty and soundSetting.
Game::Game(Host& window, Random& random, std::int32_t difficulty, std::int32_t sound)
    : random(random) {
    const Size size = window.clientSize();
    clientRect = {0, 0, size.width, size.height};
    loadSounds(window);
    checkDifficultyMenu(window, difficulty);
    checkSoundMenu(window, sound);
}

Game::~Game() = default;

void Game::loadSounds(Host& window) {
    for (int k = 0; k < 4; ++k)
        sounds[k] = window.loadSound(IDW_TICK + k);
}

// With sound off or the clip absent nothing happens, and looping_ keeps its value.
void Game::playWave(Host& window, WaveName wave, SoundMode mode) {
    if (sounds[wave] && soundSetting == IDM_SOUND_ON) {
        // A sound that starts ends the one playing.
        looping_ = mode == SoundMode::Loop;
        window.playSound(*sounds[wave], mode);
    }
}

void Game::stopSounds(Host& window) {
    looping_ = false;
    window.stopSound();
}

// Because this clears periodAfterResume_, resume sets that field after the call, not before. The
// start time lets pause work out what is left of the period.
void Game::startTimer(Host& window, int ms) {
    timerPeriod_ = ms;
    timerStartedAt_ = window.clockMs();
    periodAfterResume_.reset();
    window.setTimer(ms);
}

// An empty timerPeriod_ is how pause knows that no timer runs.
void Game::stopTimer(Host& window) {
    timerPeriod_.reset();
    periodAfterResume_.reset();
    window.killTimer();
}

// Draws nothing until both canvases exist. The sprite may have covered part of the cursor's
// outline, hence the last step.
void Game::drawSprite(const SpriteRect& sprite, int x, int y) {
    if (!backBuffer || !sheetBitmap)
        return;
    const long left = static_cast<long>(clientRect.left) + x;
    const long top = static_cast<long>(clientRect.top) + y;
    copySprite(*backBuffer, *sheetBitmap, sprite, left, top);
    if (cursorDrawn_)
        keepCursorOver(left, top, sprite.w, sprite.h);
}

void Game::plotFlowPixel(int x, int y) {
    if (!backBuffer)
        return;
    const long left = static_cast<long>(clientRect.left) + x;
    const long top = static_cast<long>(clientRect.top) + y;
    plotPixel(*backBuffer, left, top, FLOW_COLOUR);
    if (cursorDrawn_)
        keepCursorOver(left, top, 1, 1);
}

} // namespace quorvel
