// Pause: the timer and the sound stopped where they stood, the picture kept under a panel.
#include "game/game.h"

#include <algorithm>

#include "view/draw.h"

namespace quorvel {

bool Game::pause(Host& window) {
    if (paused() || overState != Playing || !backBuffer || !timerPeriod_)
        return false;
    const int running = *timerPeriod_;
    const std::int64_t elapsed = window.clockMs() - timerStartedAt_;
    // A 200 ms period paused 150 ms in leaves 50; the clamp gives 0 when the tick is already
    // overdue.
    const int remaining = static_cast<int>(std::clamp<std::int64_t>(running - elapsed, 0, running));
    // A second pause within those 50 ms finds 50 as the running period, so the full 200 comes from
    // periodAfterResume_, read before stopTimer clears it.
    pausedTimer_ = PausedTimer{remaining, periodAfterResume_.value_or(running)};
    // Saved first, since stopSounds clears looping_.
    loopUnderPause_ = looping_;
    stopTimer(window);
    stopSounds(window);
    underPanel_ = *backBuffer;
    drawPausePanel();
    window.invalidate();
    return true;
}

void Game::resume(Host& window) {
    if (!pausedTimer_)
        return;
    const PausedTimer timer = *pausedTimer_;
    pausedTimer_.reset();
    *backBuffer = std::move(*underPanel_);
    underPanel_.reset();
    // The panel covered the whole picture, so every row has to be shown again.
    backBuffer->touchRows(0, backBuffer->height);
    startTimer(window, timer.remaining);
    // Set after startTimer, which clears it: the first tick comes after 50 ms, then onTimerTick
    // restarts the timer at 200.
    if (timer.period != timer.remaining)
        periodAfterResume_ = timer.period;
    if (loopUnderPause_)
        playWave(window, WAVE_FLOW, SoundMode::Loop);
    window.invalidate();
}

void Game::drawPausePanel() {
    Canvas& panel = *backBuffer;
    panel.touchRows(0, panel.height);
    // Without a sheet there is nothing to tile, so one flat colour hides the board.
    if (!sheetBitmap) {
        std::fill(panel.pixels.begin(), panel.pixels.end(), paletteColour(PAL_GREEN));
        return;
    }
    // Straight onto the canvas: the cursor stays in the picture under the panel.
    for (int x = 0; x < panel.width; x += SPR_BACKGROUND.w)
        for (int y = 0; y < panel.height; y += SPR_BACKGROUND.h)
            copySprite(panel, *sheetBitmap, SPR_BACKGROUND, x, y);
    const Point logo = pauseLogo(panel.width, panel.height);
    copySprite(panel, *sheetBitmap, SPR_LOGO, logo.x, logo.y);
}

} // namespace quorvel
