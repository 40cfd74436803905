// Board numbers: read strictly, so a typo never starts a game on some other board.
#include "app/qt/board_number.h"

#include <QInputDialog>
#include <QMessageBox>

namespace quorvel {

std::optional<std::uint32_t> parseBoardNumber(std::string_view text) {
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > UINT32_MAX)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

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
