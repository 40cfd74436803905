// The Play Board dialog: asked again until the answer is a board number or cancelled.
#include "app/qt/board_number.h"

#include <QInputDialog>
#include <QMessageBox>

namespace quorvel {

std::optional<std::uint32_t> askBoardNumber(QWidget* owner, Language language) {
    QString typed;
    for (;;) {
        bool ok = false;
        typed = QInputDialog::getText(
            owner, QString::fromUtf8(text(TextId::BoardCaption, language)),
            QString::fromUtf8(text(TextId::BoardPrompt, language)), QLineEdit::Normal, typed, &ok);
        if (!ok)
            return std::nullopt;
        if (const auto board = parseBoardNumber(typed.trimmed().toStdString()))
            return board;
        QMessageBox::warning(owner, QString::fromUtf8(text(TextId::BoardCaption, language)),
                             QString::fromUtf8(text(TextId::BoardRefused, language)));
    }
}

} // namespace quorvel
