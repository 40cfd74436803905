// frame_probe X Y RRGGBB HOLD_MS PROGRAM [ARGS...]: starts PROGRAM, prints how long until
// the screen pixel at X, Y shows RRGGBB ("first_frame_ms=N"), then after HOLD_MS more its
// peak resident memory ("peak_rss_kb=N"), and ends it.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Times another program from outside by polling the shared screen, so the pixel must not already
// show the wanted colour before the start. The clock starts just before the spawn and therefore
// counts process creation and loading. The child is kept alive through the hold because its memory
// figure comes from its live /proc entry; only after that reading is it ended and reaped.
extern char** environ;

namespace {

// VmHWM is the kernel's high-water mark, so one late reading covers the whole run. strtol skips
// the blanks after the six-character label and stops at the unit; -1 means the line was not there.
long peakRssKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s X Y RRGGBB HOLD_MS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    // The alpha byte is added because the grabbed pixel comes back opaque: 008000 has to be
    // compared as FF008000.
    const QRgb wanted = 0xFF000000u | static_cast<QRgb>(std::strtoul(argv[3], nullptr, 16));
    const int holdMs = std::atoi(argv[4]);
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so PROGRAM has to be a path.
    if (posix_spawn(&pid, argv[5], nullptr, nullptr, argv + 5, environ) != 0) {
        std::perror("posix_spawn");
        return 2;
    }
    const auto deadline = start + std::chrono::seconds(20);
    bool seen = false;
    while (!seen && std::chrono::steady_clock::now() < deadline) {
        seen = screen->grabWindow(0, x, y, 1, 1).toImage().pixel(0, 0) == wanted;
        if (!seen)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
    const long rss = peakRssKb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (!seen) {
        std::fprintf(stderr, "no frame within 20 s\n");
        return 1;
    }
    std::printf("first_frame_ms=%.1f peak_rss_kb=%ld\n", ms, rss);
    return 0;
}
