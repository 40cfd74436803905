// Bonus items: the spawner that places an object every 30 s of flow, and the items' effects.
#include "game/game.h"

namespace quorvel {

namespace {
// The object made by the kind draw r = 0..9: two in ten are pauses, four in ten obstacles.
constexpr CellCode SPAWN_KINDS[10] = {ITEM_PAUSE, ITEM_PAUSE, ITEM_FASTER, ITEM_SLOWER, ITEM_DOUBLE,
                                      ITEM_HALVE, CELL_STOP,  CELL_STOP,   CELL_STOP,   CELL_STOP};
} // namespace

void Game::maybeSpawnItem() {
    spawnClock += tickInterval;
    if (spawnClock < SPAWN_THRESHOLD)
        return;
    spawnClock = 0;
    const int attempts = cells.empty() ? 0 : columns * rows;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const int col = randomBelow(columns);
        const int row = randomBelow(rows);
        const int i = cellIndex(col, row);
        if (cells[i] != CELL_EMPTY)
            continue;
        const CellCode kind = SPAWN_KINDS[randomBelow(10)];
        cells[i] = kind;
        if (kind == CELL_STOP) {
            drawCell(SPR_STOP, col, row);
            locked[i] = 1;
        } else {
            drawCell(SPR_ITEM[ITEM_PAUSE - kind], col, row);
        }
        return;
    }
}

void Game::applyItemEffect(Host& window, CellCode code) {
    switch (code) {
    case ITEM_PAUSE:
        stopTimer(window);
        countdown = COUNTDOWN_START;
        startTimer(window, COUNTDOWN_PERIOD_MS);
        return;
    case ITEM_FASTER:
    case ITEM_SLOWER:
        tickInterval = code == ITEM_FASTER ? tickInterval / 2 : tickInterval * 2;
        if (tickInterval < MIN_TICK_INTERVAL)
            tickInterval = MIN_TICK_INTERVAL;
        if (tickInterval > MAX_TICK_INTERVAL)
            tickInterval = MAX_TICK_INTERVAL;
        // While a countdown still shows 1..9 the new speed waits for its end.
        if (countdown <= 0) {
            stopTimer(window);
            startTimer(window, tickInterval);
        }
        return;
    case ITEM_DOUBLE:
        score <<= 1; // capped by the next flow step, not here
        return;
    case ITEM_HALVE:
        score >>= 1;
        return;
    default:
        return;
    }
}

} // namespace quorvel
