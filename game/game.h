// Game: the one record of a running game, and the operations that play it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/cells.h"
#include "game/random.h"
#include "res/resource.h"
#include "seam/canvas.h"
#include "seam/host.h"
#include "view/sprites.h"

namespace quorvel {

struct Rect {
    std::int32_t left, top, right, bottom;
};

constexpr std::uint32_t SCORE_CAP = 32767;
constexpr std::int32_t SPAWN_THRESHOLD = 30000;
constexpr int FINISH_BATCH = 5;
constexpr int GAME_OVER_PAUSE_MS = 500;
constexpr int COUNTDOWN_START = 10;
constexpr int COUNTDOWN_PERIOD_MS = 1000;
constexpr int MIN_TICK_INTERVAL = 20;
constexpr int MAX_TICK_INTERVAL = 1000;

// Sound indices into Game::sounds; resource id = index + IDW_TICK.
enum WaveName { WAVE_TICK, WAVE_ZERO, WAVE_FLOW, WAVE_OVER };

class Game {
  public:
    // Built with the two saved options (menu command ids) and the program's generator,
    // which outlives the Game.
    Game(Host& window, Random& random, std::int32_t difficulty, std::int32_t sound);
    virtual ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // New game
    void startNewGame(Host& window);
    void restartGame(Host& window);

    // Flow advance
    void flowStep(Host& window);
    void scoreStep();
    void drawFlowRow(int offset);
    void drawFlowColumn(int offset);

    // Bonus items
    void maybeSpawnItem();
    void applyItemEffect(Host& window, CellCode code);

    // Player actions
    void onLeftClick(Host& window, int x, int y);
    // The keyboard's three, each exactly a press: at the centre of the cursor's cell, on
    // the next piece's slot, on Finish.
    void layAtCursor(Host& window);
    void discardNext(Host& window);
    void pressFinish(Host& window);
    void advanceQueue();
    void drawQueue();
    void drawFinishPressed();

    // Countdown and timer tick
    void onTimerTick(Host& window);

    // Paint and game-over sequence
    void paint(Host& window);
    // True once, when the "Game Over" box of this game has been closed: its scores are then
    // entered, and the game's over state says so.
    bool takeScoresTurn();

    // The board cursor: moved by whole cells, stopping at the edges, and shown from its
    // first move; drawn into the back buffer over whatever the cell holds.
    void moveCursor(Host& window, int dCol, int dRow);
    // True when it was shown; the caller asks for the repaint.
    bool hideCursor();

    // Pause: the timer stopped keeping what was left of its period, the sound stopped, the
    // panel drawn over the whole picture. False when there is nothing to pause: no game in
    // play, or no timer running.
    bool pause(Host& window);
    void resume(Host& window);
    bool paused() const { return pausedTimer_.has_value(); }

    // The game's one timer, through which every start and stop goes, so a pause knows it.
    void startTimer(Host& window, int ms);
    void stopTimer(Host& window);

    // Options
    void setDifficulty(Host& window, int id);
    void setSound(Host& window, int id);
    void showAbout(Host& window);
    void loadSounds(Host& window);
    void checkDifficultyMenu(Host& window, int id);
    void checkSoundMenu(Host& window, int id);

    // Drawing primitives, into the back buffer, relative to clientRect's corner.
    void drawSprite(const SpriteRect& sprite, int x, int y);
    void drawSprite(const SpriteRect& sprite, Point at) { drawSprite(sprite, at.x, at.y); }
    void plotFlowPixel(int x, int y);

    int cellIndex(int col, int row) const { return col + row * columns; }

    // The record.
    Rect clientRect{};
    std::optional<Canvas> sheetBitmap;
    std::optional<Canvas> backBuffer;
    std::vector<CellCode> cells;
    std::vector<std::uint8_t> locked;
    std::int32_t flowCol = 0;
    std::int32_t flowRow = 0;
    FlowDir flowDir = Down;
    std::int32_t flowOffset = 0;
    std::array<std::int32_t, 3> queue{};
    std::int32_t countdown = 0;
    // No game is in play until the first paint sets one up, so early clicks are ignored.
    GameOverState overState = ScoresDone;
    std::int32_t difficulty = 0;
    std::uint32_t score = 0;
    std::int32_t spawnClock = 0;
    std::uint8_t finishArmed = 0;
    std::array<std::optional<SoundClip>, 4> sounds;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    std::int32_t soundSetting = 0;
    std::uint8_t finishRequested = 0;
    std::int32_t tickInterval = 0;
    // The board's number: the calendar second the game was seeded with. Games started by this
    // Game so far, so a new game on the same board is told from the last.
    std::uint32_t boardNumber = 0;
    std::uint32_t gamesStarted = 0;

    // The board cursor's cell, and whether it is shown.
    std::int32_t cursorCol = 0;
    std::int32_t cursorRow = 0;
    bool cursorShown = false;

    Random& random;

  private:
    std::int32_t randomBelow(std::int32_t n) { return random.randomBelow(n); }
    void advance(Host& window, FlowDir dir);
    void playWave(Host& window, WaveName wave, SoundMode mode);
    void stopFlow(Host& window);
    void drawCell(const SpriteRect& sprite, int col, int row) {
        drawSprite(sprite, posBoard(col, row));
    }
    void drawScore();
    void stopSounds(Host& window);
    // Draws the outline, keeping the pixels it covers; lifting puts them back.
    void dropCursor();
    void liftCursor();
    // After a drawing into the rectangle: what it drew under the outline is kept, the
    // outline stays on top.
    void keepCursorOver(long x, long y, int w, int h);
    void drawPausePanel();

    // The timer as the game set it, and when its period last began (Host::clockMs).
    std::optional<int> timerPeriod_;
    std::int64_t timerStartedAt_ = 0;
    // After a pause the first tick comes after what was left; the period follows then.
    std::optional<int> periodAfterResume_;
    struct PausedTimer {
        int remaining;
        int period;
    };
    std::optional<PausedTimer> pausedTimer_;
    std::optional<Canvas> underPanel_;
    bool loopUnderPause_ = false;
    // The sound looping now (only the flow's ever does).
    bool looping_ = false;
    // The outline is in the back buffer, over underCursor_, its cell's outer ring of
    // pixels, row by row.
    bool cursorDrawn_ = false;
    std::array<Pixel, 4 * (CELL_SIZE - 1)> underCursor_{};
};

} // namespace quorvel
