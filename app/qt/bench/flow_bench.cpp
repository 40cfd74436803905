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

#include "app/qt/qt_host.h"
#include "bench/flow_path.h"

using namespace quorvel;

namespace {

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
    QtHost host([](int code) { QCoreApplication::exit(code); }, Language::Japanese);
    host.create();
    host.show();
    // Hard scores five points a step, so the score counts the steps.
    host.command(IDM_HARD);
    QCoreApplication::processEvents();
    Game& game = *host.program.game;
    bench::layPath(game);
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
