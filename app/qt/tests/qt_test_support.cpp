// The desktop tests' shared fixture.
#include "app/qt/tests/qt_test_support.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <cstdlib>

#include "view/sprites.h"

namespace quorvel::testing {

// Gives a desktop test its surroundings: environment variables first, then a score directory, then
// a started program whose boxes are answered from a 20 ms timer. The order counts, because Qt and
// SDL read the variables when they start, and a ScoreHome has to stand before the RunningGame that
// is to use it. The two image functions bring the view and a canvas to one pixel format, so that a
// test can compare them with ==.
void prepareEnvironment() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    static QByteArray runtime = QDir::tempPath().toUtf8() + "/quorvel-rt-XXXXXX";
    // mkdtemp makes the directory 0700, as the runtime directory must be.
    if (mkdtemp(runtime.data()))
        setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
    QtHost::configurePlatform();
}

ScoreHome::ScoreHome() {
    qputenv("XDG_DATA_HOME", dir_.path().toUtf8());
    // The desktop's own settings start afresh too.
    qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
}

QString ScoreHome::scoreFilePath() const {
    return dir_.path() + QStringLiteral("/quorvel/Quorvel.hsc");
}

QByteArray ScoreHome::scoreFile() const {
    QFile file(scoreFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

RunningGame::RunningGame(Language language)
    : host([this](int code) { quitCode = code; }, language) {
    host.create();
    host.show();
}

RunningGame::~RunningGame() {
    host.window().close();
}

ModalDriver::ModalDriver() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
}

void ModalDriver::poll() {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || box == handled_ || !box->isVisible())
        return;
    // Remembered so that a box open over several polls takes one step only; the QPointer turns
    // null when the box is deleted.
    handled_ = box;
    if (steps_.empty()) {
        // Close it the quiet way rather than hang the test.
        ++unexpected_;
        if (auto* dialog = qobject_cast<QDialog*>(box))
            dialog->reject();
        return;
    }
    // Taken off the queue before it runs, since a step that waits lets the timer poll again;
    // done() is therefore already true while the last step is at work.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step(box);
}

QImage screenImage(GameView& view) {
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage canvasImage(const Canvas& canvas) {
    return QImage(reinterpret_cast<const uchar*>(canvas.pixels.data()), canvas.width, canvas.height,
                  canvas.width * 4, QImage::Format_RGB32)
        .copy();
}

QPoint cellPoint(int col, int row) {
    const Point corner = posBoard(col, row);
    return {corner.x + 10, corner.y + 10};
}

} // namespace quorvel::testing
