// A long pipe laid from the valve by hand, so that the flow measurements of the front ends
// run a flow of any length at once.
#pragma once

#include <vector>

#include "game/game.h"

namespace quorvel::bench {

inline CellCode pieceFor(Side a, Side b) {
    const CellCode piece = pieceJoining(a, b);
    return piece == CELL_EMPTY ? PIECE_CROSS : piece;
}

// The longest path found by a bounded depth-first search from the valve's outlet.
struct PathSearch {
    const Game& game;
    std::vector<bool> used;
    std::vector<int> path, best;
    long budget = 2000000;

    bool free(int col, int row) const {
        return col >= 0 && row >= 0 && col < game.columns && row < game.rows &&
               !used[game.cellIndex(col, row)] &&
               game.cells[game.cellIndex(col, row)] == CELL_EMPTY;
    }
    void run(int col, int row) {
        if (--budget < 0)
            return;
        used[game.cellIndex(col, row)] = true;
        path.push_back(game.cellIndex(col, row));
        if (path.size() > best.size())
            best = path;
        for (const CellStep& move : DIR_STEP)
            if (free(col + move.dCol, row + move.dRow))
                run(col + move.dCol, row + move.dRow);
        path.pop_back();
        used[game.cellIndex(col, row)] = false;
    }
};

// Fills the longest path a bounded search finds from the valve's outlet with the pieces that
// join it.
inline void layPath(Game& game) {
    const CellStep& out = DIR_STEP[game.flowDir];
    const int startCol = game.flowCol + out.dCol, startRow = game.flowRow + out.dRow;
    PathSearch search{game, std::vector<bool>(game.cells.size()), {}, {}};
    if (!search.free(startCol, startRow))
        return;
    search.run(startCol, startRow);
    Side entry = ENTRY_SIDE[game.flowDir];
    for (std::size_t k = 0; k < search.best.size(); ++k) {
        const int cell = search.best[k];
        Side exit = entry == SIDE_TOP ? SIDE_BOTTOM : SIDE_TOP;
        if (k + 1 < search.best.size()) {
            const int next = search.best[k + 1];
            for (int dir = Down; dir <= Left; ++dir)
                if (next == cell + DIR_STEP[dir].dCol + DIR_STEP[dir].dRow * game.columns)
                    exit = EXIT_SIDE[dir];
        }
        game.cells[cell] = pieceFor(entry, exit);
        for (int dir = Down; dir <= Left; ++dir)
            if (EXIT_SIDE[dir] == exit)
                entry = ENTRY_SIDE[dir];
    }
}

} // namespace quorvel::bench
