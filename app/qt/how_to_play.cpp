// HowToPlay: plain text beside pictures cut from the embedded sheet, doubled pixel for pixel.
#include "app/qt/how_to_play.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <optional>

#include "res/embedded.h"
#include "view/bmp.h"
#include "view/sprites.h"

namespace quorvel {

namespace {

struct ItemHelp {
    SpriteRect sprite;
    const char* text;
};

constexpr ItemHelp ITEMS[] = {
    {SPR_ITEM[0], "Stopwatch: the flow stops for a new ten-second countdown."},
    {SPR_ITEM[1], "Up arrow: the flow runs twice as fast."},
    {SPR_ITEM[2], "Down arrow: the flow runs half as fast."},
    {SPR_ITEM[3], "\u00d72: the score is doubled."},
    {SPR_ITEM[4], "\u00d7\u00bd: the score is halved."},
    {SPR_STOP, "STOP: an obstacle; nothing can be built on it."},
};

constexpr char RULES[] =
    "<p>Click a board cell to lay the next piece there: the one in slot <b>1</b>, next to "
    "the board. Ten seconds after the start the liquid leaves the valve and creeps forward "
    "one pixel per tick. Every pixel it travels scores; the game ends when it finds no "
    "opening. Once the countdown has run out, <b>Finish</b> runs the rest of the flow at "
    "once.</p>"
    "<p><b>Costs.</b> Click a piece the liquid has not reached to replace it with the next "
    "one: 20 points. Click the next piece's slot to throw it away: 10 points. Hard mode "
    "allows neither.</p>"
    "<p><b>Scoring.</b> Each pixel of flow scores 1 point in Easy mode, 2 in Normal and 5 in "
    "Hard, where the liquid moves a pixel every 500, 200 and 100 ms.</p>"
    "<p><b>Items.</b> Every thirty seconds of flow an obstacle or a bonus item appears on "
    "an empty cell. A bonus item acts when you build on it:</p>";

constexpr char KEYS[] =
    "<p><b>Keys.</b> Ctrl+N or F2 new game, Ctrl+H high scores, Ctrl+Q quit, P or Pause "
    "pause (the board is hidden meanwhile), F1 this window.</p>";

constexpr int PICTURE_SCALE = 2;

QPixmap spritePicture(const std::optional<Canvas>& sheet, const SpriteRect& rect) {
    if (!sheet)
        return {};
    QImage image(rect.w, rect.h, QImage::Format_RGB32);
    for (int y = 0; y < rect.h; ++y)
        for (int x = 0; x < rect.w; ++x)
            image.setPixel(x, y, sheet->at(rect.x + x, rect.y + y));
    return QPixmap::fromImage(image.scaled(rect.w * PICTURE_SCALE, rect.h * PICTURE_SCALE,
                                           Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// The width every paragraph wraps to. A fixed width gives each wrapped paragraph one height,
// so the window can be sized to show all of them whole.
constexpr int TEXT_WIDTH = 420;

QLabel* paragraph(const QString& html, int width, QWidget* parent) {
    auto* label = new QLabel(html, parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setFixedWidth(width);
    label->setFixedHeight(label->heightForWidth(width));
    return label;
}

} // namespace

HowToPlay::HowToPlay(QWidget* owner) : QWidget(owner, Qt::Window) {
    setWindowTitle(QStringLiteral("How to Play"));
    setObjectName(QStringLiteral("howToPlay"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(paragraph(QString::fromUtf8(RULES), TEXT_WIDTH, this));

    const std::optional<Canvas> sheet = decodeSheet(embeddedSheet());
    auto* items = new QGridLayout;
    items->setColumnStretch(1, 1);
    int row = 0;
    for (const ItemHelp& item : ITEMS) {
        auto* picture = new QLabel(this);
        picture->setPixmap(spritePicture(sheet, item.sprite));
        picture->setFixedSize(item.sprite.w * PICTURE_SCALE, item.sprite.h * PICTURE_SCALE);
        picture->setObjectName(QStringLiteral("item"));
        items->addWidget(picture, row, 0);
        const int textWidth = TEXT_WIDTH - picture->width() - items->horizontalSpacing();
        items->addWidget(paragraph(QString::fromUtf8(item.text), textWidth, this), row, 1,
                         Qt::AlignVCenter);
        ++row;
    }
    layout->addLayout(items);
    layout->addWidget(paragraph(QString::fromUtf8(KEYS), TEXT_WIDTH, this));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace quorvel
