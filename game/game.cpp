// The Game record: its construction, its sounds, and its drawing into the back buffer.
#include "game/game.h"

#include "view/draw.h"

namespace quorvel {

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

void Game::playWave(Host& window, WaveName wave, SoundMode mode) {
    if (sounds[wave] && soundSetting == IDM_SOUND_ON)
        window.playSound(*sounds[wave], mode);
}

void Game::drawSprite(const SpriteRect& sprite, int x, int y) {
    if (backBuffer && sheetBitmap)
        copySprite(*backBuffer, *sheetBitmap, sprite, static_cast<long>(clientRect.left) + x,
                   static_cast<long>(clientRect.top) + y);
}

void Game::plotFlowPixel(int x, int y) {
    if (backBuffer)
        plotPixel(*backBuffer, static_cast<long>(clientRect.left) + x,
                  static_cast<long>(clientRect.top) + y, FLOW_COLOUR);
}

} // namespace quorvel
