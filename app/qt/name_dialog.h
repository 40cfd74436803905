// NameDialog: the high-score name entry, laid out in dialog units like its resource.
#pragma once

#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include "texts/texts.h"

namespace quorvel {

// The dialog's font: "ＭＳ Ｐゴシック" at 9 points, IPAPGothic where it is missing.
QFont dialogFont();

// Dialog units to pixels for a font, as the window system converts them: a quarter of
// the average character width across, an eighth of the character height down.
struct DialogUnits {
    int baseX, baseY;
    int x(int units) const;
    int y(int units) const;
};
DialogUnits dialogUnits(const QFont& font);

// Accepts a text of at most `maxBytes` bytes in UTF-8.
class Utf8LengthValidator : public QValidator {
  public:
    Utf8LengthValidator(int maxBytes, QObject* parent);
    State validate(QString& input, int& position) const override;

  private:
    int maxBytes_;
};

class NameDialog : public QDialog {
  public:
    NameDialog(QWidget* parent, const QString& prefill, Language language);

    QLineEdit& edit() { return *edit_; }
    QPushButton& okButton() { return *ok_; }
    QPushButton& cancelButton() { return *cancel_; }
    QLabel& prompt() { return *prompt_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QPushButton* ok_;
    QPushButton* cancel_;
    QLabel* prompt_;
    QLineEdit* edit_;
};

} // namespace quorvel
