// quorvel on the desktop: the entry point, its options and its message loop.
#include <QApplication>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

#include "app/qt/command_line.h"
#include "app/qt/qt_host.h"

int main(int argc, char* argv[]) {
    // Answered before any window system is touched, so they work without a display.
    const quorvel::CommandLine line = quorvel::parseCommandLine({argv, argv + argc});
    if (!line.error.empty()) {
        std::fprintf(stderr, "quorvel: %s\n%s", line.error.c_str(), quorvel::usageText());
        return 2;
    }
    if (line.help) {
        std::fputs(quorvel::usageText(), stdout);
        return 0;
    }
    if (line.version) {
        std::puts("quorvel " QUORVEL_VERSION);
        return 0;
    }

    quorvel::QtHost::configurePlatform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvel"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quorvel.Quorvel"));
    // The loop ends only by the quit the game posts.
    QApplication::setQuitOnLastWindowClosed(false);
    QTranslator english;
    const quorvel::Language language = quorvel::chooseLanguage(
        line.language, std::getenv("QUORVEL_LANG"), QLocale::system().language());
    quorvel::installLanguage(english, language);

    quorvel::QtHost host([](int code) { QCoreApplication::exit(code); });
    if (!host.create())
        return 0;
    host.show();
    QApplication::exec();
    host.program.afterMessageLoop(host);
    return 0;
}
