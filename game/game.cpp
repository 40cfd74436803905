// The Game record: construction, the option mirrors, sounds, and setting up a new game.
#include "game/game.h"

#include "view/bmp.h"

namespace quorvel {

Game* theGame = nullptr;
std::int32_t currentDifficulty = 0;
std::int32_t currentSound = 0;

namespace {

struct IntervalRule {
    std::int32_t difficulty;
    std::int32_t tickInterval;
};
constexpr IntervalRule TICK_INTERVALS[] = {{IDM_EASY, 500}, {IDM_NORMAL, 200}, {IDM_HARD, 100}};

constexpr int VALVE_START_OFFSET[4] = {14, 14, 5, 5}; // Down, Right, Up, Left

void checkGroup(Host& window, int first, int last, int id) {
    if (id < first || id > last)
        return;
    for (int item = first; item <= last; ++item)
        window.checkMenuItem(item, item == id);
}

} // namespace

Game::Game(Host& window) {
    const Size size = window.clientSize();
    clientRect = {0, 0, size.width, size.height};
    loadSounds(window);
    checkDifficultyMenu(window, currentDifficulty);
    checkSoundMenu(window, currentSound);
}

Game::~Game() = default;

void Game::loadSounds(Host& window) {
    for (int k = 0; k < 4; ++k)
        sounds[k] = window.loadSound(IDW_TICK + k);
}

void Game::checkDifficultyMenu(Host& window, int id) {
    difficulty = id;
    checkGroup(window, IDM_EASY, IDM_HARD, id);
}

void Game::checkSoundMenu(Host& window, int id) {
    soundSetting = id;
    checkGroup(window, IDM_SOUND_ON, IDM_SOUND_OFF, id);
}

void Game::playWave(Host& window, WaveName wave, SoundMode mode) {
    if (sounds[wave] && soundSetting == IDM_SOUND_ON)
        window.playSound(*sounds[wave], mode);
}

void Game::startNewGame(Host& window) {
    window.stopSound();
    const Size size = window.clientSize();
    const int width = size.width > 0 ? size.width : 0;
    const int height = size.height > 0 ? size.height : 0;

    backBuffer.emplace(width, height);
    sheetBitmap = decodeSheet(window.sheetResource());

    columns = (size.width - 105) / 20;
    rows = (size.height - 10) / 20;
    const std::size_t cellCount =
        columns > 0 && rows > 0 ? static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)
                                : 0;
    cells.assign(cellCount, 0);
    locked.assign(cellCount, 0);

    overState = Playing;
    score = 0;
    spawnClock = 0;
    finishArmed = 0;
    finishRequested = 0;

    for (int x = 0; x < width; x += 20)
        for (int y = 0; y < height; y += 20)
            drawSprite(SPR_BACKGROUND, x, y);
    if (cellCount > 0) {
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                cells[cellIndex(c, r)] = CELL_EMPTY;
                locked[cellIndex(c, r)] = 0;
                drawCell(SPR_EMPTY, c, r);
            }
        }
    }

    seedRandom(window.calendarSeconds());
    // Modulo 13 first: Down gets four of the thirteen residues.
    const auto dir = static_cast<FlowDir>(nextRandom() % 13 % 4);
    // A board too small for the outer ring is refused by every front end; the guard only
    // keeps such a board from dividing by zero.
    const int col = nextRandom() % 4093 % (columns > 2 ? columns - 2 : 1) + 1;
    const int row = nextRandom() % 4093 % (rows > 2 ? rows - 2 : 1) + 1;
    if (col < columns && row < rows) {
        cells[cellIndex(col, row)] = CELL_START + dir;
        locked[cellIndex(col, row)] = 1;
        drawCell(SPR_START[dir], col, row);
    }
    flowDir = dir;
    flowOffset = VALVE_START_OFFSET[dir];
    flowCol = col;
    flowRow = row;

    for (std::int32_t& piece : queue)
        piece = nextRandom() % 4093 % PIECE_COUNT;
    drawQueue();
    drawSprite(SPR_LOGO, POS_LOGO);

    countdown = COUNTDOWN_START;
    drawSprite(SPR_DIGIT[1], POS_COUNTDOWN_TENS);
    drawSprite(SPR_DIGIT[0], POS_COUNTDOWN_UNITS);
    window.setTimer(COUNTDOWN_PERIOD_MS);

    drawSprite(SPR_SCORE_LABEL, POS_SCORE_LABEL);
    for (int k = 0; k < 5; ++k)
        drawSprite(SPR_DIGIT[0], posScoreDigit(k));

    for (const IntervalRule& rule : TICK_INTERVALS)
        if (rule.difficulty == difficulty)
            tickInterval = rule.tickInterval;
}

void Game::restartGame(Host& window) {
    startNewGame(window);
    window.invalidate();
}

} // namespace quorvel
