// The game's message boxes on QMessageBox.
#include "app/qt/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSpacerItem>

namespace quorvel {

namespace {
// Plain buttons, as the system's message boxes have; some styles add pictures.
void plainButtons(QMessageBox& box) {
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());
}
// The high-score table's box, whose columns line up only in a fixed-width font.
constexpr char TABLE_CAPTION[] = "High Score";
// What a title bar takes beside its caption: the window's icon and its two or three buttons.
constexpr int TITLE_BAR_ALLOWANCE = 160;

void fitCaptionAndText(QMessageBox& box, const QString& caption) {
    if (caption == QLatin1String(TABLE_CAPTION))
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // A box only as wide as its text would leave the window system to cut the caption.
    // QMessageBox sizes itself from its layout, so the width goes in as a spacer.
    const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    const int width = QFontMetrics(titleFont).horizontalAdvance(caption) + TITLE_BAR_ALLOWANCE;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

void prepareMessageBox(QMessageBox& box, const std::string& text, const std::string& caption,
                       BoxButtons buttons, Language language) {
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(QString::fromStdString(caption));
    // Plain text: a player's name in the table may hold anything that looks like markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text));
    fitCaptionAndText(box, box.windowTitle());
    if (buttons == BoxButtons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        plainButtons(box);
        return;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and the close box answer No: closing the question never quits.
    box.setEscapeButton(QMessageBox::No);
    plainButtons(box);
    // In the player's language; Qt's own words would follow its translations, which are
    // not loaded.
    box.button(QMessageBox::Yes)
        ->setText(QString::fromUtf8(quorvel::text(TextId::BoxYes, language)));
    box.button(QMessageBox::No)->setText(QString::fromUtf8(quorvel::text(TextId::BoxNo, language)));
}

BoxAnswer showMessageBox(QWidget* owner, const std::string& text, const std::string& caption,
                         BoxButtons buttons, Language language) {
    QMessageBox box(owner);
    prepareMessageBox(box, text, caption, buttons, language);
    box.exec();
    if (buttons == BoxButtons::Ok)
        return BoxAnswer::Ok;
    return box.clickedButton() == box.button(QMessageBox::Yes) ? BoxAnswer::Yes : BoxAnswer::No;
}

} // namespace quorvel
