// GameView: the game area below the menu bar, showing the last presented back buffer.
#pragma once

#include <QImage>
#include <QWidget>

#include "view/canvas.h"

namespace quorvel {

class QtHost;

// The classic client area, 18 x 9 cells.
constexpr int GAME_AREA_WIDTH = 484;
constexpr int GAME_AREA_HEIGHT = 196;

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
    QtHost& host_;
    QImage image_;
};

// The key flags of a mouse message: MK_LBUTTON, MK_RBUTTON, MK_SHIFT, MK_CONTROL, MK_MBUTTON.
unsigned mouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

} // namespace quorvel
