// The game's message boxes on QMessageBox.
#include "app/qt/message_box.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace quorvel {

namespace {
// Plain buttons, as the system's message boxes have; some styles add pictures.
void plainButtons(QMessageBox& box) {
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());
}
} // namespace

BoxAnswer showMessageBox(QWidget* owner, const std::string& text, const std::string& caption,
                         BoxButtons buttons) {
    QMessageBox box(owner);
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(QString::fromStdString(caption));
    // Plain text: a player's name in the table may hold anything that looks like markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text));
    if (buttons == BoxButtons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        plainButtons(box);
        box.exec();
        return BoxAnswer::Ok;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and the close box answer No: closing the question never quits.
    box.setEscapeButton(QMessageBox::No);
    plainButtons(box);
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Yes) ? BoxAnswer::Yes : BoxAnswer::No;
}

} // namespace quorvel
