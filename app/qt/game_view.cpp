// GameView: shows the presented picture crisply and hands left presses to the host.
#include "app/qt/game_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/qt/qt_host.h"
#include "texts/texts.h"
#include "view/contrast.h"
#include "view/sprites.h"

namespace quorvel {

namespace {

// The keys of the game's own, by Qt's names.
struct KeyBinding {
    int qtKey;
    Key key;
    bool repeats; // held down, it goes on
};
constexpr KeyBinding KEY_BINDINGS[] = {
    {Qt::Key_Left, Key::Left, true},      {Qt::Key_Right, Key::Right, true},
    {Qt::Key_Up, Key::Up, true},          {Qt::Key_Down, Key::Down, true},
    {Qt::Key_Space, Key::Space, false},   {Qt::Key_Return, Key::Return, false},
    {Qt::Key_Enter, Key::Return, false},  {Qt::Key_Backspace, Key::BackSpace, false},
    {Qt::Key_Delete, Key::Delete, false}, {Qt::Key_F, Key::F, false},
    {Qt::Key_P, Key::P, false},           {Qt::Key_Pause, Key::Pause, false},
};

// The keypad's 5 and 0 with Num Lock off.
constexpr KeyBinding KEYPAD_BINDINGS[] = {
    {Qt::Key_Clear, Key::Space, false},
    {Qt::Key_Insert, Key::Space, false},
};

struct Pressed {
    Key key;
    bool repeats;
};

std::optional<Pressed> pressedKey(int qtKey, bool keypad) {
    for (const KeyBinding& binding : KEY_BINDINGS)
        if (binding.qtKey == qtKey)
            return Pressed{binding.key, binding.repeats};
    if (keypad)
        for (const KeyBinding& binding : KEYPAD_BINDINGS)
            if (binding.qtKey == qtKey)
                return Pressed{binding.key, binding.repeats};
    // Qt names letters and digits by their ASCII codes.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        if (const std::optional<Key> key = aliasKey(static_cast<char>(qtKey), keypad))
            return Pressed{*key, isCursorMove(*key)};
    return std::nullopt;
}

QRect deviceRect(const GamePlacement& at, const TextArea& area) {
    return {at.picture.x() + area.x * at.factor, at.picture.y() + area.y * at.factor,
            area.w * at.factor, area.h * at.factor};
}

} // namespace

GameView::GameView(QtHost& host, QWidget* parent)
    : QWidget(parent), host_(host),
      image_(GAME_AREA_WIDTH, GAME_AREA_HEIGHT, QImage::Format_RGB32) {
    // The class background brush, until the first paint brings the game.
    image_.fill(Qt::white);
    // Any size from the game's own up: the picture grows by whole factors in the middle.
    setMinimumSize(GAME_AREA_WIDTH, GAME_AREA_HEIGHT);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // paintEvent covers every pixel, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The game's keys come here, wherever the window was clicked.
    setFocusPolicy(Qt::StrongFocus);
}

QSize GameView::sizeFor(int factor, qreal ratio) {
    // Rounded up: the view's pixels times the ratio must cover the game's.
    return {static_cast<int>(std::ceil(GAME_AREA_WIDTH * factor / ratio - 1e-6)),
            static_cast<int>(std::ceil(GAME_AREA_HEIGHT * factor / ratio - 1e-6))};
}

QSize GameView::sizeHint() const {
    return sizeFor(preferredFactor_, devicePixelRatioF());
}

GamePlacement placeGame(QSize devicePixels, int slack) {
    const int factor = std::max(1, std::min((devicePixels.width() + slack) / GAME_AREA_WIDTH,
                                            (devicePixels.height() + slack) / GAME_AREA_HEIGHT));
    const QSize picture(GAME_AREA_WIDTH * factor, GAME_AREA_HEIGHT * factor);
    return {factor, QRect(QPoint((devicePixels.width() - picture.width()) / 2,
                                 (devicePixels.height() - picture.height()) / 2),
                          picture)};
}

GamePlacement GameView::placement() const {
    const qreal ratio = devicePixelRatioF();
    // One logical pixel: what the rounding of a window's size to logical pixels can take.
    return placeGame(QSize(static_cast<int>(std::floor(width() * ratio + 1e-6)),
                           static_cast<int>(std::floor(height() * ratio + 1e-6))),
                     static_cast<int>(std::ceil(ratio - 1e-6)));
}

QRect GameView::logicalRect(const QRect& gameRect) const {
    const GamePlacement at = placement();
    const qreal ratio = devicePixelRatioF();
    const QRectF device(at.picture.x() + gameRect.x() * at.factor,
                        at.picture.y() + gameRect.y() * at.factor, gameRect.width() * at.factor,
                        gameRect.height() * at.factor);
    return QRectF(device.topLeft() / ratio, device.size() / ratio).toAlignedRect();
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
    const GamePlacement at = placement();
    if (at.factor == 1 && devicePixelRatioF() == 1.0 && at.picture.topLeft() == QPoint(0, 0)) {
        region.setRects(changed.data(), static_cast<int>(changed.size()));
    } else {
        for (const QRect& rect : changed)
            region += logicalRect(rect);
    }
    repaint(region);
}

void GameView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawn in device pixels, each game pixel a whole square of them, whatever the scale
    // factor: a fractional one would make 1-pixel lines 1 or 2 pixels wide.
    const qreal ratio = devicePixelRatioF();
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const GamePlacement at = placement();
    const QRect all(QPoint(0, 0), QSize(static_cast<int>(std::ceil(width() * ratio)),
                                        static_cast<int>(std::ceil(height() * ratio))));
    for (const QRect& margin : QRegion(all).subtracted(at.picture))
        painter.fillRect(margin, Qt::black);
    if (at.factor == 1)
        painter.drawImage(at.picture.topLeft(), image_);
    else
        painter.drawImage(at.picture, image_);
    if (host_.paused())
        paintPausePanel(painter, at);
}

void GameView::paintPausePanel(QPainter& painter, const GamePlacement& at) {
    const auto shown = [this](PaletteIndex index) {
        return QColor::fromRgb(shownColour(index, host_.highContrast()));
    };
    // The game draws the panel; its two lines are the front end's, in the player's language.
    const int width = GAME_AREA_WIDTH, height = GAME_AREA_HEIGHT;
    const struct {
        TextArea area;
        TextId text;
        bool bold;
        QColor colour;
    } lines[] = {
        {pauseTitleArea(width, height), TextId::PausedTitle, true, shown(PAL_WHITE)},
        {pauseHintArea(width, height), TextId::PausedHint, false, shown(PAL_YELLOW)},
    };
    for (const auto& line : lines) {
        const QRect box = deviceRect(at, line.area);
        QFont font = painter.font();
        font.setPixelSize(box.height() * 4 / 5);
        font.setBold(line.bold);
        painter.setFont(font);
        painter.setPen(line.colour);
        painter.drawText(box, Qt::AlignCenter,
                         QString::fromUtf8(text(line.text, host_.language())));
    }
}

std::optional<QPoint> GameView::gamePixelAt(QPointF position) const {
    const GamePlacement at = placement();
    const QPointF device = position * devicePixelRatioF();
    const int x = static_cast<int>(std::floor((device.x() - at.picture.x()) / at.factor));
    const int y = static_cast<int>(std::floor((device.y() - at.picture.y()) / at.factor));
    if (x < 0 || y < 0 || x >= GAME_AREA_WIDTH || y >= GAME_AREA_HEIGHT)
        return std::nullopt;
    return QPoint(x, y);
}

void GameView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // A press lands on the game pixel under it, by the mapping the picture is drawn with;
    // the margins around a larger picture are no part of the game.
    if (const std::optional<QPoint> at = gamePixelAt(event->position()))
        host_.leftButtonDown(at->x(), at->y());
}

void GameView::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void GameView::keyPressEvent(QKeyEvent* event) {
    // With Ctrl, Alt or Meta a key is the menu's or the desktop's; the keypad's are ours.
    const Qt::KeyboardModifiers chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (!(event->modifiers() & chords))
        if (const std::optional<Pressed> pressed =
                pressedKey(event->key(), event->modifiers() & Qt::KeypadModifier)) {
            if (pressed->repeats || !event->isAutoRepeat())
                host_.key(pressed->key);
            return;
        }
    if (!(event->modifiers() & chords) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        if (const std::optional<Ask> question = askKey(static_cast<char>(event->key()))) {
            if (!event->isAutoRepeat())
                host_.ask(*question);
            return;
        }
    QWidget::keyPressEvent(event);
}

} // namespace quorvel
