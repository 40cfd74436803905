// MainWindow: the top-level window with the menu bar and the game area, of any size.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QWidget>
#include <map>
#include <optional>

#include "app/qt/dialog_pause.h"
#include "app/qt/game_view.h"

namespace quorvel {

class QtHost;

class MainWindow : public QWidget {
  public:
    explicit MainWindow(QtHost& host);

    GameView& gameView() { return *view_; }
    QMenuBar& menuBar() { return *menuBar_; }
    // What a screen reader says of the game: an element of no size whose text changes.
    QLabel& spoken() { return *spoken_; }
    void speak(const QString& words);
    // The action of a menu command; null for an unknown id.
    QAction* action(int id) const;
    // A menu mark as the game sets it.
    void setMark(int id, bool checked);
    // The replay's controls: enabled while one plays, Skip only while there is a still wait.
    void showReplayControls(bool playing, bool canSkip);
    // Opens the How to Play window, or brings it forward.
    void showHowToPlay();
    QWidget* howToPlay() const { return howToPlay_; }

    QAction* fullScreenAction() const { return fullScreenAction_; }
    // Sized to show the game at the whole factor the screen's scale asks for, where there is
    // room; never smaller than the game in device pixels. Before it is shown.
    void fitToScreen();

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // How to Play's showing and hiding, which pause and resume the game.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenu();
    void restoreMarks();

    QtHost& host_;
    QMenuBar* menuBar_;
    GameView* view_;
    QLabel* spoken_;
    std::map<int, QAction*> actions_;
    std::map<int, bool> marks_;
    QWidget* howToPlay_ = nullptr;
    std::optional<DialogPause> howToPlayPause_;
    QAction* fullScreenAction_ = nullptr;
};

} // namespace quorvel
