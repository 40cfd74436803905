// HowToPlay: the table's paragraphs beside pictures cut from the embedded sheet, doubled
// pixel for pixel, in a scrolling page no taller than the screen.
#include "app/qt/how_to_play.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "res/embedded.h"
#include "view/bmp.h"
#include "view/sprites.h"

namespace quorvel {

namespace {

// Builds the help window in one pass through the constructor: text ids from the tables become
// wrapped labels, and sprites cut from the decoded sheet become enlarged pixmaps beside their
// explanations. These sit on one page widget kept at its full size, which a scroll area shows as
// much of as fits. The window's own size is worked out last, because it depends on the finished
// page. Texts are looked up once, in the language passed in.
struct ItemHelp {
    SpriteRect sprite;
    TextId text;
};

// The order here is the order of the grid's rows, top to bottom.
constexpr ItemHelp ITEMS[] = {
    {SPR_ITEM[0], TextId::HowToPlayItemPause},  {SPR_ITEM[1], TextId::HowToPlayItemFaster},
    {SPR_ITEM[2], TextId::HowToPlayItemSlower}, {SPR_ITEM[3], TextId::HowToPlayItemDouble},
    {SPR_ITEM[4], TextId::HowToPlayItemHalve},  {SPR_STOP, TextId::HowToPlayObstacle},
};

constexpr TextId BEFORE_ITEMS[] = {TextId::HowToPlayRules, TextId::HowToPlayCosts,
                                   TextId::HowToPlayScoring, TextId::HowToPlayItems};
constexpr TextId AFTER_ITEMS[] = {TextId::HowToPlayBoardKeys, TextId::HowToPlayReaderKeys,
                                  TextId::HowToPlayKeys};

// Sizes both the pixmap and the label that holds it, so the two must keep using the same value.
constexpr int PICTURE_SCALE = 2;

QPixmap spritePicture(const std::optional<Canvas>& sheet, const SpriteRect& rect) {
    // Without a decoded sheet the result is a null pixmap: the picture stays blank and the texts
    // still show.
    if (!sheet)
        return {};
    QImage image(rect.w, rect.h, QImage::Format_RGB32);
    for (int y = 0; y < rect.h; ++y)
        for (int x = 0; x < rect.w; ++x)
            image.setPixel(x, y, sheet->at(rect.x + x, rect.y + y));
    // FastTransformation picks the nearest pixel without blending, so each source pixel becomes a
    // 2 by 2 block: a 20 by 10 sprite would come out 40 by 20 with hard edges.
    return QPixmap::fromImage(image.scaled(rect.w * PICTURE_SCALE, rect.h * PICTURE_SCALE,
                                           Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// The width every paragraph wraps to. A fixed width gives each wrapped paragraph one height,
// so the page can be sized to show all of them whole.
constexpr int TEXT_WIDTH = 420;

QLabel* paragraph(const char* text, int width, QWidget* parent) {
    // Plain text: the table's texts are no markup.
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFixedWidth(width);
    // heightForWidth needs word wrap on to give a height, so the wrap is set first. Fixing the
    // height keeps the layout from squeezing the label and cutting off its last lines.
    label->setFixedHeight(label->heightForWidth(width));
    return label;
}

} // namespace

HowToPlay::HowToPlay(QWidget* owner, Language language) : QWidget(owner, Qt::Window) {
    setWindowTitle(QString::fromUtf8(text(TextId::HowToPlayCaption, language)));
    setObjectName(QStringLiteral("howToPlay"));

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    auto* layout = new QVBoxLayout(page);
    for (TextId id : BEFORE_ITEMS)
        layout->addWidget(paragraph(text(id, language), TEXT_WIDTH, page));
    const std::optional<Canvas> sheet = decodeSheet(embeddedSheet());
    auto* items = new QGridLayout;
    items->setColumnStretch(1, 1);
    int row = 0;
    for (const ItemHelp& item : ITEMS) {
        auto* picture = new QLabel(page);
        picture->setPixmap(spritePicture(sheet, item.sprite));
        // Taken from the sprite, not the pixmap, so a row keeps its shape even when the picture is
        // blank. The text width below reads this size back through picture->width().
        picture->setFixedSize(item.sprite.w * PICTURE_SCALE, item.sprite.h * PICTURE_SCALE);
        picture->setObjectName(QStringLiteral("item"));
        items->addWidget(picture, row, 0);
        const int textWidth = TEXT_WIDTH - picture->width() - items->horizontalSpacing();
        items->addWidget(paragraph(text(item.text, language), textWidth, page), row, 1,
                         Qt::AlignVCenter);
        ++row;
    }
    layout->addLayout(items);
    for (TextId id : AFTER_ITEMS)
        layout->addWidget(paragraph(text(id, language), TEXT_WIDTH, page));
    // Holds the page at its layout's size hint; the scroll area, told not to resize its widget,
    // then scrolls it instead of shrinking it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setWidget(page);
    scroll->setWidgetResizable(false);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(
        QString::fromUtf8(text(TextId::HowToPlayClose, language)), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("close"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(scroll);
    outer->addWidget(buttons);

    auto* closing = new QAction(this);
    closing->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(QStringLiteral("Ctrl+W"))});
    connect(closing, &QAction::triggered, this, &QWidget::close);
    // The shortcuts work only once the action belongs to a widget; creating it with this as parent
    // is not enough.
    addAction(closing);

    // The whole page where the screen has room for it, else as tall as it has, scrolling.
    page->adjustSize();
    const int margins = outer->contentsMargins().left() + outer->contentsMargins().right();
    // The scroll bar's width is reserved even when no bar is needed, so one that appears does not
    // cover text that cannot be scrolled sideways.
    const int width = page->width() + scroll->verticalScrollBar()->sizeHint().width() + margins;
    const int wanted = page->height() + buttons->sizeHint().height() + outer->spacing() +
                       outer->contentsMargins().top() + outer->contentsMargins().bottom();
    const QScreen* shown = owner && owner->screen() ? owner->screen() : screen();
    // A window manager's title bar and frame go on top.
    const int room = shown ? shown->availableGeometry().height() - 64 : wanted;
    // With 768 pixels available, room is 704: a page wanting 900 gets 704 and scrolls, one wanting
    // 600 gets 600. The floor of 200 wins on a very low screen.
    resize(width, std::max(200, std::min(wanted, room)));
}

} // namespace quorvel
