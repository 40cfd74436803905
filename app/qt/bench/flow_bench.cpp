// The desktop program's flow, measured: CPU time and steps while the liquid runs.
//
// quorvel-qt-flow-bench INTERVAL_MS SECONDS prints, after SECONDS of flow at INTERVAL_MS,
// "steps=N cpu_percent=P wall_s=W". It runs the real window, timer and repaints; only the
// set-up is done by hand: a long path of pieces is laid from the valve, the interval is set
// (the fastest, 20 ms, otherwise needs three speed items) and the countdown is skipped, so
// that a flow of any length starts at once.
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <vector>

#include "app/qt/qt_host.h"

using namespace quorvel;

namespace {

CellCode pieceFor(Side a, Side b) {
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

void layPath(Game& game) {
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

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INTERVAL_MS SECONDS\n", argv[0]);
        return 2;
    }
    const int interval = std::atoi(argv[1]);
    const int seconds = std::atoi(argv[2]);
    QtHost::configurePlatform();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QtHost host([](int code) { QCoreApplication::exit(code); });
    host.create();
    host.show();
    // Hard scores five points a step, so the score counts the steps.
    host.command(IDM_HARD);
    QCoreApplication::processEvents();
    Game& game = *host.program.game;
    layPath(game);
    game.tickInterval = interval;
    game.countdown = 0;

    std::uint32_t firstScore = 0;
    double firstCpu = 0;
    auto firstWall = std::chrono::steady_clock::now();
    QTimer::singleShot(1500, Qt::PreciseTimer, [&] {
        firstScore = game.score;
        firstCpu = cpuSeconds();
        firstWall = std::chrono::steady_clock::now();
        QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, [] { QCoreApplication::exit(0); });
    });
    QApplication::exec();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - firstWall).count();
    const double cpu = cpuSeconds() - firstCpu;
    const bool flowing = game.overState == Playing;
    std::printf("steps=%u cpu_percent=%.2f wall_s=%.3f flowing_at_end=%d\n",
                (game.score - firstScore) / 5, 100.0 * cpu / wall, wall, flowing);
    return flowing ? 0 : 1;
}
