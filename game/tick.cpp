// The timer tick: ten seconds of countdown, then one flow step per tick.
#include "game/game.h"

namespace quorvel {

void Game::onTimerTick(Host& window) {
    if (timerPeriod_) {
        // The period begins again as the tick is delivered.
        timerStartedAt_ = window.clockMs();
        if (periodAfterResume_)
            startTimer(window, *periodAfterResume_);
    }
    if (countdown < 0) {
        // A tick the platform still delivers after the flow stopped must not step: the
        // stopped head may name a cell outside the board.
        if (overState == Playing)
            flowStep(window);
        window.invalidate();
        return;
    }

    --countdown;
    for (const Point& blank : POS_COUNTDOWN_BLANK)
        drawSprite(SPR_DIGIT_BLANK, blank);
    if (countdown > 0)
        playWave(window, WAVE_TICK, SoundMode::Once);
    else if (countdown == 0)
        playWave(window, WAVE_ZERO, SoundMode::Once);

    if (countdown >= 0) {
        drawSprite(SPR_DIGIT[countdown], POS_COUNTDOWN_DIGIT);
    } else {
        stopTimer(window);
        startTimer(window, tickInterval);
        drawSprite(SPR_FINISH, POS_FINISH);
        finishArmed = 1;
        playWave(window, WAVE_FLOW, SoundMode::Loop);
    }
    window.invalidate();
}

} // namespace quorvel
