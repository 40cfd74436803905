// GameView: the game area below the menu bar, showing the last presented back buffer.
#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "seam/canvas.h"
#include "seam/host.h"

namespace quorvel {

class QtHost;

constexpr int GAME_AREA_WIDTH = CLIENT_SIZE.width;
constexpr int GAME_AREA_HEIGHT = CLIENT_SIZE.height;

class GameView : public QWidget {
  public:
    GameView(QtHost& host, QWidget* parent);

    // Copies the canvas and puts it on the screen before returning.
    void showCanvas(const Canvas& canvas);
    const QImage& image() const { return image_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The window class takes no double clicks, so the second press is a plain press.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void paintPausePanel(QPainter& painter, const QRect& picture);

    QtHost& host_;
    QImage image_;
};

} // namespace quorvel
