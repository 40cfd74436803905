// A Game on a FakeHost with a hand-made board, for the rule tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game/game.h"
#include "tests/support/fake_host.h"

namespace quorvel::testing {

class GameFixture : public ::testing::Test {
  protected:
    FakeHost host;
    Random random;
    std::unique_ptr<Game> game;

    void SetUp() override { newGame(IDM_NORMAL); }

    void newGame(int difficulty, int sound = IDM_SOUND_ON) {
        game = std::make_unique<Game>(host, random, difficulty, sound);
        game->startNewGame(host);
        host.clearLog();
    }

    // An empty board but for a valve at (col, row) whose outlet is dir; the head on it.
    void placeValve(int col, int row, FlowDir dir) {
        for (std::size_t i = 0; i < game->cells.size(); ++i) {
            game->cells[i] = CELL_EMPTY;
            game->locked[i] = 0;
        }
        set(col, row, CELL_START + dir);
        game->locked[game->cellIndex(col, row)] = 1;
        game->flowCol = col;
        game->flowRow = row;
        game->flowDir = dir;
        game->flowOffset = (dir == Down || dir == Right) ? 14 : 5;
    }

    // Puts the head on the first offset of (col, row) as if it had just entered moving dir.
    void enterCell(int col, int row, FlowDir dir) {
        game->flowCol = col;
        game->flowRow = row;
        game->flowDir = dir;
        game->flowOffset = (dir == Down || dir == Right) ? 0 : 19;
        game->locked[game->cellIndex(col, row)] = 1;
    }

    void set(int col, int row, CellCode code) { game->cells[game->cellIndex(col, row)] = code; }
    CellCode cell(int col, int row) const { return game->cells[game->cellIndex(col, row)]; }
    bool isLocked(int col, int row) const { return game->locked[game->cellIndex(col, row)] == 1; }

    void steps(int n) {
        for (int k = 0; k < n && game->overState == Playing; ++k)
            game->flowStep(host);
    }
    // Steps until the flow stops; returns how many were taken (bounded, to fail not hang).
    int runToStop(int limit = 100000) {
        int n = 0;
        while (game->overState == Playing && n < limit) {
            game->flowStep(host);
            ++n;
        }
        return n;
    }

    Pixel pixel(int x, int y) const { return game->backBuffer->at(x, y); }
};

} // namespace quorvel::testing
