// NameDialog: the resource's controls at their dialog-unit rectangles.
#include "app/qt/name_dialog.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QShowEvent>

#include "scores/score_file.h"

namespace quorvel {

namespace {

struct DluRect {
    int x, y, w, h;
};
constexpr int DIALOG_WIDTH = 113;
constexpr int DIALOG_HEIGHT = 51;
constexpr DluRect OK_RECT{79, 7, 27, 14};
constexpr DluRect CANCEL_RECT{79, 24, 27, 14};
constexpr DluRect PROMPT_RECT{7, 7, 47, 19};
constexpr DluRect EDIT_RECT{7, 29, 62, 14};

// MulDiv: the product divided, rounded to the nearest.
int mulDiv(int value, int numerator, int denominator) {
    return (value * numerator + denominator / 2) / denominator;
}

void place(QWidget& control, const DialogUnits& units, const DluRect& rect) {
    control.setGeometry(units.x(rect.x), units.y(rect.y), units.x(rect.w), units.y(rect.h));
}

constexpr int NAME_BYTES = static_cast<int>(SCORE_NAME_SIZE) - 1;

} // namespace

Utf8LengthValidator::Utf8LengthValidator(int maxBytes, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes) {}

QValidator::State Utf8LengthValidator::validate(QString& input, int&) const {
    // Whole characters only: a QString never holds half of one.
    return input.toUtf8().size() <= maxBytes_ ? Acceptable : Invalid;
}

QFont dialogFont() {
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")});
    font.setPointSize(9);
    return font;
}

int DialogUnits::x(int units) const {
    return mulDiv(units, baseX, 4);
}

int DialogUnits::y(int units) const {
    return mulDiv(units, baseY, 8);
}

DialogUnits dialogUnits(const QFont& font) {
    // The window system's average width: the Latin alphabet's extent over 52, rounded.
    const QFontMetrics metrics(font);
    const int extent = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(extent / 26 + 1) / 2, metrics.height()};
}

NameDialog::NameDialog(QWidget* parent, const QString& prefill, Language language)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    const auto textOf = [language](TextId id) { return QString::fromUtf8(text(id, language)); };
    setWindowTitle(textOf(TextId::NameCaption));
    setFont(dialogFont());
    const DialogUnits units = dialogUnits(font());
    setFixedSize(units.x(DIALOG_WIDTH), units.y(DIALOG_HEIGHT));

    ok_ = new QPushButton(textOf(TextId::NameOk), this);
    ok_->setDefault(true);
    cancel_ = new QPushButton(textOf(TextId::NameCancel), this);
    prompt_ = new QLabel(textOf(TextId::NamePrompt), this);
    prompt_->setWordWrap(true);
    prompt_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    edit_ = new QLineEdit(this);
    edit_->setText(prefill);
    // The score file keeps 9 bytes of a name: typing stops there rather than losing the rest.
    edit_->setValidator(new Utf8LengthValidator(NAME_BYTES, edit_));

    place(*ok_, units, OK_RECT);
    place(*cancel_, units, CANCEL_RECT);
    place(*prompt_, units, PROMPT_RECT);
    place(*edit_, units, EDIT_RECT);
    setTabOrder(ok_, cancel_);
    setTabOrder(cancel_, edit_);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void NameDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The pre-filled name is wholly selected, so typing replaces it.
    edit_->setFocus(Qt::OtherFocusReason);
    edit_->selectAll();
}

} // namespace quorvel
