// What the desktop tests share: a private environment, a window fixture, a box driver.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "app/qt/qt_host.h"

namespace quorvel::testing {

// Offscreen platform, private 0700 runtime directory, silent audio unless the test chose a
// driver; call before the QApplication is made.
void prepareEnvironment();

// Points XDG_DATA_HOME at a fresh directory for the score file.
class ScoreHome {
  public:
    ScoreHome();
    QString scoreFilePath() const;
    QByteArray scoreFile() const;

  private:
    QTemporaryDir dir_;
};

// Answers the modal boxes as they open, one step per box, so no test waits on a box.
class ModalDriver {
  public:
    using Step = std::function<void(QWidget* box)>;
    ModalDriver();
    void then(Step step) { steps_.push_back(std::move(step)); }
    bool done() const { return steps_.empty(); }
    int unexpected() const { return unexpected_; }

  private:
    void poll();
    QTimer timer_;
    std::deque<Step> steps_;
    QPointer<QWidget> handled_;
    int unexpected_ = 0;
};

// A started program: window created, shown, first game set up. Quit is only recorded;
// boxes that no step expects are closed at once.
struct RunningGame {
    explicit RunningGame(Language language = Language::Japanese);
    ~RunningGame();
    ModalDriver boxes;
    QtHost host;
    std::optional<int> quitCode;
    // The program's Game; null once the window is gone.
    Game* current() { return host.program.game.get(); }
};

// The view's pixels as read back from the screen, and the back buffer, as one format.
QImage screenImage(GameView& view);
QImage canvasImage(const Canvas& canvas);

// A point inside board cell (col, row), in game-area coordinates.
QPoint cellPoint(int col, int row);

} // namespace quorvel::testing
