// GameView: shows the presented picture crisply and hands left presses to the host.
#include "app/qt/game_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/qt/qt_host.h"

namespace quorvel {

namespace {
// The sheet's green, darkened: plainly not part of a board.
const QColor PAUSE_GROUND(0, 64, 0);
} // namespace

GameView::GameView(QtHost& host, QWidget* parent)
    : QWidget(parent), host_(host),
      image_(GAME_AREA_WIDTH, GAME_AREA_HEIGHT, QImage::Format_RGB32) {
    // The class background brush, until the first paint brings the game.
    image_.fill(Qt::white);
    setFixedSize(GAME_AREA_WIDTH, GAME_AREA_HEIGHT);
    // paintEvent covers every pixel, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GameView::showCanvas(const Canvas& canvas) {
    // Canvas pixels are RGB32 already. Only what changed is copied and put on the screen:
    // a flow step changes a few pixels, and the whole picture 50 times a second would cost
    // more than the game itself.
    const int width = std::min(canvas.width, image_.width());
    const int height = std::min(canvas.height, image_.height());
    std::vector<QRect> changed;
    for (int y = 0; y < height; ++y) {
        if (!canvas.touched(y))
            continue;
        auto* shown = reinterpret_cast<Pixel*>(image_.scanLine(y));
        const Pixel* wanted = canvas.row(y);
        if (std::memcmp(shown, wanted, static_cast<std::size_t>(width) * 4) == 0)
            continue;
        int first = 0;
        while (shown[first] == wanted[first])
            ++first;
        int last = width - 1;
        while (shown[last] == wanted[last])
            --last;
        std::memcpy(shown + first, wanted + first, static_cast<std::size_t>(last - first + 1) * 4);
        // Adjacent changed rows go out as one rectangle: fewer, larger copies to the screen.
        const QRect row(first, y, last - first + 1, 1);
        if (!changed.empty() && changed.back().bottom() == y - 1)
            changed.back() |= row;
        else
            changed.push_back(row);
    }
    if (changed.empty())
        return;
    QRegion region;
    region.setRects(changed.data(), static_cast<int>(changed.size()));
    repaint(region);
}

void GameView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // On a high-density screen each pixel becomes a whole block of device pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(0, 0), image_);
    if (host_.paused())
        paintPausePanel(painter, QRect(QPoint(0, 0), image_.size()));
}

void GameView::paintPausePanel(QPainter& painter, const QRect& picture) {
    // The whole picture goes under the panel: board, queue and all.
    painter.fillRect(picture, PAUSE_GROUND);
    QFont font = painter.font();
    font.setPixelSize(picture.height() / 6);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QRect upper(picture.x(), picture.y(), picture.width(), picture.height() / 2);
    painter.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Paused"));
    font.setPixelSize(picture.height() / 12);
    font.setBold(false);
    painter.setFont(font);
    const QRect lower(picture.x(), picture.center().y() + picture.height() / 12, picture.width(),
                      picture.height() / 2);
    painter.drawText(lower, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Press P to go on"));
}

void GameView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // A press lands on a whole game pixel.
    const QPointF at = event->position();
    host_.leftButtonDown(static_cast<int>(std::floor(at.x())),
                         static_cast<int>(std::floor(at.y())));
}

void GameView::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

} // namespace quorvel
