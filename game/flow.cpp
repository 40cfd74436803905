// The flow advance: one pixel of liquid per step, with its score, turns and stops.
#include "game/game.h"

namespace quorvel {

namespace {

struct PointsRule {
    std::int32_t difficulty;
    std::uint32_t points;
};
constexpr PointsRule POINTS_PER_STEP[] = {{IDM_EASY, 1}, {IDM_NORMAL, 2}, {IDM_HARD, 5}};

struct Turn {
    CellCode elbow;
    FlowDir newDir;
    std::int32_t newOffset;
};

// The band spans pixels 7..12 across the pipe; the crossing's vertical pipe covers
// columns 4..15, so the horizontal stream is hidden there.
constexpr int BAND_FIRST = 7;
constexpr int BAND_LAST = 12;
constexpr int CROSS_HIDDEN_FIRST = 4;
constexpr int CROSS_HIDDEN_LAST = 15;

// How a head moving in one FlowDir advances through a cell.
struct AdvanceRule {
    bool vertical;  // the head moves along a column, drawing rows of the band
    int step;       // +1 or -1 pixel per flow step
    int turnPoint;  // the offset at which an elbow turns the head
    Turn turns[2];  // the two elbows that turn a head moving this way, and how
    int lastOffset; // the offset after which the head leaves the cell
    int nextFirstOffset;
};

constexpr AdvanceRule ADVANCE_RULES[4] = {
    {.vertical = true,
     .step = +1,
     .turnPoint = 12,
     .turns = {{PIECE_TOP_RIGHT, Right, 13}, {PIECE_TOP_LEFT, Left, 6}},
     .lastOffset = 19,
     .nextFirstOffset = 0}, // Down
    {.vertical = false,
     .step = +1,
     .turnPoint = 12,
     .turns = {{PIECE_TOP_LEFT, Up, 6}, {PIECE_BOTTOM_LEFT, Down, 13}},
     .lastOffset = 19,
     .nextFirstOffset = 0}, // Right
    {.vertical = true,
     .step = -1,
     .turnPoint = 7,
     .turns = {{PIECE_BOTTOM_RIGHT, Right, 13}, {PIECE_BOTTOM_LEFT, Left, 6}},
     .lastOffset = 0,
     .nextFirstOffset = 19}, // Up
    {.vertical = false,
     .step = -1,
     .turnPoint = 7,
     .turns = {{PIECE_TOP_RIGHT, Up, 6}, {PIECE_BOTTOM_RIGHT, Down, 13}},
     .lastOffset = 0,
     .nextFirstOffset = 19}, // Left
};
} // namespace

void Game::flowStep(Host& window) {
    scoreStep();
    maybeSpawnItem();
    advance(window, flowDir);
}

void Game::scoreStep() {
    for (const PointsRule& rule : POINTS_PER_STEP)
        if (rule.difficulty == difficulty)
            score += rule.points;
    if (score > SCORE_CAP)
        score = SCORE_CAP;
    drawScore();
}

void Game::drawScore() {
    const std::uint32_t divisors[5] = {10000, 1000, 100, 10, 1};
    for (int k = 0; k < 5; ++k)
        drawSprite(SPR_DIGIT[score / divisors[k] % 10], posScoreDigit(k));
}

void Game::advance(Host& window, FlowDir dir) {
    const AdvanceRule& rule = ADVANCE_RULES[dir];
    const CellCode here = cells[cellIndex(flowCol, flowRow)];
    const int o = flowOffset;
    if (rule.vertical)
        drawFlowRow(o);
    else if (!(here == PIECE_CROSS && o >= CROSS_HIDDEN_FIRST && o <= CROSS_HIDDEN_LAST))
        drawFlowColumn(o);
    flowOffset = o + rule.step;

    if (o == rule.turnPoint) {
        for (const Turn& turn : rule.turns) {
            if (here == turn.elbow) {
                flowDir = turn.newDir;
                flowOffset = turn.newOffset;
            }
        }
        return;
    }
    if (o != rule.lastOffset)
        return;

    flowOffset = rule.nextFirstOffset;
    flowCol += DIR_STEP[dir].dCol;
    flowRow += DIR_STEP[dir].dRow;
    if (flowCol < 0 || flowCol >= columns || flowRow < 0 || flowRow >= rows) {
        stopFlow(window);
        return;
    }
    const int next = cellIndex(flowCol, flowRow);
    if (acceptsFlow(cells[next], flowDir))
        locked[next] = 1;
    else
        stopFlow(window);
}

void Game::stopFlow(Host& window) {
    stopTimer(window);
    overState = FlowStopped;
}

void Game::drawFlowRow(int offset) {
    const Point cell = posBoard(flowCol, flowRow);
    for (int i = BAND_FIRST; i <= BAND_LAST; ++i)
        plotFlowPixel(cell.x + i, cell.y + offset);
}

void Game::drawFlowColumn(int offset) {
    const Point cell = posBoard(flowCol, flowRow);
    for (int i = BAND_FIRST; i <= BAND_LAST; ++i)
        plotFlowPixel(cell.x + offset, cell.y + i);
}

} // namespace quorvel
