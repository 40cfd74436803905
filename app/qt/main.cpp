// quorvel on the desktop: the entry point, its options and its message loop.
#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/qt/command_line.h"
#include "app/qt/qt_host.h"
#include "app/qt/quit_signals.h"

namespace {

// Qt's messages while it looks for a window system, kept back: without one it gives up
// with a fatal message, and the player gets one plain line instead of its advice.
std::vector<std::pair<QtMsgType, std::string>>* heldMessages = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs("quorvel: no graphical display to open a window on; start quorvel from a "
                   "desktop session (DISPLAY or WAYLAND_DISPLAY names its display)\n",
                   stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (heldMessages)
        heldMessages->emplace_back(type, message.toStdString());
}

} // namespace

int main(int argc, char* argv[]) {
    // Answered before any window system is touched, so they work without a display.
    const std::vector<std::string> given(argv, argv + argc);
    const quorvel::CommandLine own = quorvel::parseBeforeQt(given);
    if (!own.error.empty()) {
        std::fprintf(stderr, "quorvel: %s\n%s", own.error.c_str(), quorvel::usageText());
        return 2;
    }
    if (own.help) {
        std::fputs(quorvel::usageText(), stdout);
        return 0;
    }
    if (own.version) {
        std::puts("quorvel " QUORVEL_VERSION);
        return 0;
    }

    quorvel::QtHost::configurePlatform();
    std::vector<std::pair<QtMsgType, std::string>> held;
    heldMessages = &held;
    qInstallMessageHandler(holdMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    heldMessages = nullptr;
    for (const auto& [type, message] : held)
        qt_message_output(type, QMessageLogContext(), QString::fromStdString(message));

    // Qt has taken its own options: whatever is left must be ours.
    const quorvel::CommandLine line =
        quorvel::parseCommandLine(std::vector<std::string>(argv, argv + argc));
    if (!line.error.empty()) {
        std::fprintf(stderr, "quorvel: %s\n%s", line.error.c_str(), quorvel::usageText());
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("quorvel"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quorvel.Quorvel"));
    // The loop ends only by the quit the game posts.
    QApplication::setQuitOnLastWindowClosed(false);
    const quorvel::Language language = quorvel::chooseLanguage(
        line.language, std::getenv("QUORVEL_LANG"), QLocale::system().name().toStdString());

    quorvel::QtHost host([](int code) { QCoreApplication::exit(code); }, language);
    host.create();
    if (line.board)
        host.program.startOnBoard(*line.board);
    // Ended from outside, the program goes as when its window is closed: options saved.
    quorvel::QuitSignals quitSignals([&host] { host.window().close(); });
    host.show();
    // A replay named on the command line plays once the window is up, as Open Replay would.
    if (line.replay)
        QTimer::singleShot(0, &host, [&host, &line] {
            host.openReplay(QFile::decodeName(QByteArray::fromStdString(*line.replay)));
        });
    QApplication::exec();
    host.program.afterMessageLoop(host);
    return 0;
}
