// The desktop program's flow, measured: CPU time and steps while the liquid runs.
//
// quorvel-qt-flow-bench INTERVAL_MS SECONDS prints, after SECONDS of flow at INTERVAL_MS,
// "steps=N cpu_percent=P wall_s=W". It runs the real window, timer and repaints; only the
// set-up is done by hand: a long path of pieces is laid from the valve, the interval is set
// (the fastest, 20 ms, otherwise needs three speed items) and the countdown is skipped, so
// that a flow of any length starts at once.
//
// quorvel-qt-flow-bench finish prints "finish_ms=T presents=N steps=S": F pressed on the
// longest pipe an 18 x 9 board holds, the sound off, timed from the press to the Game Over
// box less the game's pause before it, with every present of the run put on the real window
// (N counts the game area's paints).
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

#include "app/qt/game_view.h"
#include "app/qt/qt_host.h"
#include "bench/flow_path.h"
#include "bench/longest_board.h"

using namespace quorvel;

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Counts the paints of the widget it watches.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

int finishRun(QtHost& host) {
    host.command(IDM_SOUND_OFF);
    host.command(IDM_HARD);
    QCoreApplication::processEvents();
    Game& game = *host.program.game;
    bench::layLongestPath(game);
    game.countdown = 0;
    game.finishArmed = 1;
    PaintCounter counter;
    for (QWidget* widget : QApplication::allWidgets())
        if (dynamic_cast<GameView*>(widget))
            widget->installEventFilter(&counter);
    const auto pressed = std::chrono::steady_clock::now();
    // The Game Over box's own loop runs this first, right after the run and the pause.
    QTimer::singleShot(0, [&] {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pressed)
                .count() -
            GAME_OVER_PAUSE_MS;
        std::printf("finish_ms=%.2f presents=%d steps=%u\n", ms, counter.paints, game.score / 5);
        std::fflush(stdout);
        std::_Exit(game.overState == Announced ? 0 : 1);
    });
    host.key(Key::F);
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    const bool finish = argc == 2 && std::strcmp(argv[1], "finish") == 0;
    if (argc != 3 && !finish) {
        std::fprintf(stderr, "usage: %s INTERVAL_MS SECONDS | finish\n", argv[0]);
        return 2;
    }
    QtHost::configurePlatform();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QtHost host([](int code) { QCoreApplication::exit(code); }, Language::Japanese);
    host.create();
    host.show();
    if (finish)
        return finishRun(host);
    const int interval = std::atoi(argv[1]);
    const int seconds = std::atoi(argv[2]);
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
