// The board's vocabulary: cell codes, the pieces' openings, flow directions, game-over states.
#pragma once

#include <cstdint>

namespace quorvel {

// Each board cell holds one of these signed 32-bit codes. Codes 0..6 are the pieces,
// which are also the values the queue holds; 16 + d is the start valve whose outlet is
// FlowDir d.
using CellCode = std::int32_t;
constexpr CellCode CELL_EMPTY = -1;
constexpr CellCode PIECE_VERTICAL = 0;
constexpr CellCode PIECE_HORIZONTAL = 1;
constexpr CellCode PIECE_CROSS = 2;
constexpr CellCode PIECE_TOP_RIGHT = 3;
constexpr CellCode PIECE_TOP_LEFT = 4;
constexpr CellCode PIECE_BOTTOM_RIGHT = 5;
constexpr CellCode PIECE_BOTTOM_LEFT = 6;
constexpr CellCode CELL_STOP = -10;
constexpr CellCode ITEM_PAUSE = -11;
constexpr CellCode ITEM_FASTER = -12;
constexpr CellCode ITEM_SLOWER = -13;
constexpr CellCode ITEM_DOUBLE = -14;
constexpr CellCode ITEM_HALVE = -15;
constexpr CellCode CELL_START = 16;

constexpr int PIECE_COUNT = 7;

constexpr bool isPiece(CellCode code) {
    return code >= 0 && code < PIECE_COUNT;
}
constexpr bool isItem(CellCode code) {
    return code <= ITEM_PAUSE && code >= ITEM_HALVE;
}

enum FlowDir : std::int32_t { Down = 0, Right = 1, Up = 2, Left = 3 };

// The neighbouring cell a head moving in FlowDir d enters next.
struct CellStep {
    int dCol, dRow;
};
constexpr CellStep DIR_STEP[4] = {{0, +1}, {+1, 0}, {0, -1}, {-1, 0}};

enum GameOverState : std::int32_t { Playing = 0, FlowStopped = 1, Announced = 2, ScoresDone = 3 };

enum Side { SIDE_TOP, SIDE_BOTTOM, SIDE_LEFT, SIDE_RIGHT };

// PIECE_OPENINGS[k][side]: piece k is open on that side of its cell.
constexpr bool PIECE_OPENINGS[PIECE_COUNT][4] = {
    // top, bottom, left, right
    {true, true, false, false}, // PIECE_VERTICAL
    {false, false, true, true}, // PIECE_HORIZONTAL
    {true, true, true, true},   // PIECE_CROSS
    {true, false, false, true}, // PIECE_TOP_RIGHT
    {true, false, true, false}, // PIECE_TOP_LEFT
    {false, true, false, true}, // PIECE_BOTTOM_RIGHT
    {false, true, true, false}, // PIECE_BOTTOM_LEFT
};

// The side by which a head moving in FlowDir d enters the next cell.
constexpr Side ENTRY_SIDE[4] = {SIDE_TOP, SIDE_LEFT, SIDE_BOTTOM, SIDE_RIGHT};

// The side by which a head moving in FlowDir d leaves its cell.
constexpr Side EXIT_SIDE[4] = {SIDE_BOTTOM, SIDE_RIGHT, SIDE_TOP, SIDE_LEFT};

// The straight or elbow open on exactly the sides a and b; CELL_EMPTY when there is none.
constexpr CellCode pieceJoining(Side a, Side b) {
    for (CellCode piece = 0; piece < PIECE_COUNT; ++piece) {
        int open = 0;
        for (int side = 0; side < 4; ++side)
            open += PIECE_OPENINGS[piece][side];
        if (open == 2 && PIECE_OPENINGS[piece][a] && PIECE_OPENINGS[piece][b])
            return piece;
    }
    return CELL_EMPTY;
}

constexpr bool acceptsFlow(CellCode code, FlowDir dir) {
    return isPiece(code) && PIECE_OPENINGS[code][ENTRY_SIDE[dir]];
}

} // namespace quorvel
