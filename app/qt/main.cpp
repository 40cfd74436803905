// quorvel on the desktop: the entry point and its message loop.
#include <QApplication>

#include "app/qt/qt_host.h"

int main(int argc, char* argv[]) {
    quorvel::QtHost::configurePlatform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quorvel.Quorvel"));
    // The loop ends only by the quit the game posts.
    QApplication::setQuitOnLastWindowClosed(false);

    quorvel::QtHost host([](int code) { QCoreApplication::exit(code); });
    if (!host.create())
        return 0;
    host.show();
    QApplication::exec();
    host.program.afterMessageLoop(host);
    return 0;
}
