// The paint: one copy of the back buffer, the finish run, and the game-over sequence.
#include "game/game.h"

namespace quorvel {

namespace {

void presentBackBuffer(Host& window, Canvas& backBuffer) {
    window.present(backBuffer);
    backBuffer.clearTouched();
}

const char GAME_OVER_TEXT[] = "Game Over.\n   Select [File]-[New] for new game.";
const char GAME_OVER_CAPTION[] = "Game Over";
} // namespace

void Game::paint(Host& window) {
    if (!backBuffer)
        startNewGame(window);

    if (finishRequested == 1) {
        stopTimer(window);
        presentBackBuffer(window, *backBuffer);
        // Tested before every step, not only after: a flow already stopped takes none.
        while (overState == Playing) {
            for (int k = 0; k < FINISH_BATCH && overState == Playing; ++k)
                flowStep(window);
            presentBackBuffer(window, *backBuffer);
        }
        finishRequested = 0;
    } else {
        presentBackBuffer(window, *backBuffer);
    }

    if (overState == FlowStopped) {
        if (soundSetting == IDM_SOUND_ON)
            stopSounds(window);
        window.sleepMs(GAME_OVER_PAUSE_MS);
        playWave(window, WAVE_OVER, SoundMode::Sync);
        overState = Announced;
        window.messageBox(GAME_OVER_TEXT, GAME_OVER_CAPTION, BoxButtons::Ok);
    }
}

bool Game::takeScoresTurn() {
    if (overState != Announced)
        return false;
    overState = ScoresDone;
    return true;
}

} // namespace quorvel
