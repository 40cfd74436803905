// The longest pipe an 18 x 9 board holds: rows back and forth, then columns, every crossing twice.
#pragma once

#include <vector>

#include "game/game.h"

namespace quorvel::bench {

struct Cell {
    int col, row;
};

inline FlowDir stepDir(Cell from, Cell to) {
    if (to.col > from.col)
        return Right;
    if (to.col < from.col)
        return Left;
    return to.row > from.row ? Down : Up;
}

// The valve sits at (1, 1) with its outlet Right; the path runs along rows 1..7, turning
// in columns 0 and 17, then up and down columns 16..2, turning in rows 0 and 8.
inline std::vector<Cell> longestPath() {
    std::vector<Cell> path{{1, 1}};
    for (int row = 1; row <= 7; ++row) {
        const bool right = row % 2 == 1;
        for (int k = 0; k <= 17; ++k) {
            const int col = right ? k : 17 - k;
            if (row == 1 && col <= 1)
                continue;
            path.push_back({col, row});
        }
    }
    path.push_back({17, 8});
    for (int col = 16; col >= 2; --col) {
        const bool up = col % 2 == 0;
        for (int k = 0; k <= 8; ++k)
            path.push_back({col, up ? 8 - k : k});
    }
    return path;
}

// Lays the path on an 18 x 9 game and puts the head on the valve, the flow running.
inline void layLongestPath(Game& game) {
    for (std::size_t i = 0; i < game.cells.size(); ++i) {
        game.cells[i] = CELL_EMPTY;
        game.locked[i] = 0;
    }
    const std::vector<Cell> path = longestPath();
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        const FlowDir in = stepDir(path[i - 1], path[i]);
        const FlowDir out = stepDir(path[i], path[i + 1]);
        CellCode& code = game.cells[game.cellIndex(path[i].col, path[i].row)];
        const CellCode piece = pieceJoining(ENTRY_SIDE[in], EXIT_SIDE[out]);
        code = code == CELL_EMPTY ? piece : PIECE_CROSS;
    }
    const Cell valve = path.front();
    game.cells[game.cellIndex(valve.col, valve.row)] = CELL_START + Right;
    game.locked[game.cellIndex(valve.col, valve.row)] = 1;
    game.flowCol = valve.col;
    game.flowRow = valve.row;
    game.flowDir = Right;
    game.flowOffset = 14;
    game.overState = Playing;
    game.countdown = -1;
    game.score = 0;
    game.spawnClock = 0;
}

} // namespace quorvel::bench
