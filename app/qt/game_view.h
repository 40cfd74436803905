// GameView: the game area below the menu bar, showing the last presented back buffer.
#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <optional>

#include "seam/canvas.h"
#include "seam/host.h"

namespace quorvel {

class QtHost;

constexpr int GAME_AREA_WIDTH = CLIENT_SIZE.width;
constexpr int GAME_AREA_HEIGHT = CLIENT_SIZE.height;

// Where the picture goes in a view of this many device pixels: the largest whole factor
// that fits, centred. A view up to `slack` device pixels short of a factor still takes it,
// its edge cut by as much: a view's size in device pixels is its logical size times the
// scale, and a window manager that rounds the window one pixel down would otherwise cost a
// whole factor.
struct GamePlacement {
    int factor;
    QRect picture; // in device pixels
};
GamePlacement placeGame(QSize devicePixels, int slack = 0);

class GameView : public QWidget {
  public:
    GameView(QtHost& host, QWidget* parent);

    // Copies the canvas and puts it on the screen before returning.
    void showCanvas(const Canvas& canvas);
    const QImage& image() const { return image_; }
    QSize sizeHint() const override;
    // The view at `factor` times the game in device pixels, at `ratio` device pixels to
    // the view's one, and the least: once the game.
    static QSize sizeFor(int factor, qreal ratio);
    void setPreferredFactor(int factor) { preferredFactor_ = factor; }
    GamePlacement placement() const;
    // The game pixel under a point of the view, none in the margins.
    std::optional<QPoint> gamePixelAt(QPointF position) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The window class takes no double clicks, so the second press is a plain press.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void paintPausePanel(QPainter& painter, const GamePlacement& at);
    // A rectangle of game pixels as the view's own (logical) pixels it covers.
    QRect logicalRect(const QRect& gameRect) const;

    QtHost& host_;
    QImage image_;
    int preferredFactor_ = 1;
};

} // namespace quorvel
