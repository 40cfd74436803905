// The Statistics dialog: laid out once, filled when the kept games have been checked.
#include "app/qt/statistics_dialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "journal/share.h"
#include "res/resource.h"

namespace quorvel {

// The recent scores as bars, oldest on the left, the highest bar the best of them.
class ScoreChart : public QWidget {
  public:
    // The minimum height leaves room for the score label at the top and for the bars beneath it.
    explicit ScoreChart(QWidget* parent) : QWidget(parent) { setMinimumHeight(60); }
    void setScores(std::vector<std::uint32_t> scores) {
        scores_ = std::move(scores);
        // Painting happens later, when Qt delivers the paint event, so the chart keeps its own
        // scores rather than a reference to the caller's.
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Before the figures come, or with no games kept, there is nothing to draw, and
        // max_element would give an end iterator that must not be dereferenced.
        if (scores_.empty())
            return;
        // At least 1, so a list of nothing but zero scores does not divide zero by zero below.
        const std::uint32_t top =
            std::max<std::uint32_t>(1, *std::max_element(scores_.begin(), scores_.end()));
        // The width is shared among RECENT_GAMES places, not among the scores present, so a few
        // games give narrow bars at the left instead of stretched ones.
        const int slot = width() / static_cast<int>(journal::RECENT_GAMES);
        const int label = fontMetrics().height();
        const int room = height() - label - 2;
        for (std::size_t i = 0; i < scores_.size(); ++i) {
            // The division is done in double: integers would round every ratio below 1 down to 0.
            // With top 200 and room 80, a score of 50 gives 50 / 200 * 80 = 20 pixels.
            const int bar = static_cast<int>(static_cast<double>(scores_[i]) / top * room);
            // Bars stand on a common base line, so y is that line less the bar's height. The
            // minimum of 1 keeps a zero score visible as a thin line.
            const QRect rect(static_cast<int>(i) * slot + 1, label + room - bar,
                             std::max(slot - 2, 1), std::max(bar, 1));
            painter.fillRect(rect, palette().color(QPalette::Highlight));
        }
        painter.drawText(QRect(0, 0, width(), label), Qt::AlignLeft, QString::number(top));
    }

  private:
    std::vector<std::uint32_t> scores_;
};

namespace {

// The table starts without rows; setStatistics sizes and fills it. Whole rows are selected one at
// a time, so currentRow() is enough to tell which game or board a button is meant for.
QTableWidget* makeTable(QWidget* parent, const QStringList& headers) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

void setRow(QTableWidget* table, int row, const QStringList& cells) {
    // The table owns the items and deletes the one it replaces, so a row can be filled again when
    // new figures arrive.
    for (int column = 0; column < cells.size(); ++column)
        table->setItem(row, column, new QTableWidgetItem(cells[column]));
}

QString dateText(std::uint32_t seconds) {
    return QString::fromStdString(journal::utcDate(seconds));
}

// Hours are unpadded, minutes and seconds take two digits: 3725 becomes 1:02:05.
QString clockText(std::uint32_t seconds) {
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// Builds every widget with empty tables; statistics_ stays unset until setStatistics, and until
// then choose and chooseBoard do nothing. The widgets have Qt parents, which delete them, so the
// member pointers own nothing.
StatisticsDialog::StatisticsDialog(QWidget* owner, Language language, Actions actions)
    : QDialog(owner), language_(language), actions_(std::move(actions)) {
    setWindowTitle(tr(TextId::StatsCaption));
    auto* layout = new QVBoxLayout(this);
    summary_ = new QLabel(tr(TextId::StatsChecking), this);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(summary_);
    layout->addWidget(new QLabel(tr(TextId::StatsRecentScores), this));
    chart_ = new ScoreChart(this);
    layout->addWidget(chart_);

    auto* tabs = new QTabWidget(this);
    auto* gamesPage = new QWidget(tabs);
    auto* gamesLayout = new QVBoxLayout(gamesPage);
    games_ = makeTable(gamesPage, {tr(TextId::StatsDate), tr(TextId::StatsBoard),
                                   tr(TextId::StatsDifficulty), tr(TextId::StatsScore)});
    // The tests find this table and the buttons below by object name, so a renamed one must be
    // changed there too.
    games_->setObjectName(QStringLiteral("games"));
    gamesLayout->addWidget(games_);
    auto* gameButtons = new QHBoxLayout;
    const std::pair<TextId, Choice::Kind> gameActions[] = {
        {TextId::StatsWatch, Choice::Kind::Watch},
        {TextId::StatsPlayBoard, Choice::Kind::PlayBoard},
        {TextId::StatsShare, Choice::Kind::Share}};
    for (const auto& [label, kind] : gameActions) {
        auto* button = new QPushButton(tr(label), gamesPage);
        // The name holds the enumerator's number: game-0 is Watch, game-1 PlayBoard, game-2 Share.
        // Reordering Choice::Kind changes these names.
        button->setObjectName(QStringLiteral("game-%1").arg(static_cast<int>(kind)));
        // The init-capture copies kind out of the structured binding, which ends with the loop.
        // The row is read at the click, not now.
        connect(button, &QPushButton::clicked, this,
                [this, kind = kind] { choose(kind, games_->currentRow()); });
        gameButtons->addWidget(button);
    }
    gameButtons->addStretch();
    gamesLayout->addLayout(gameButtons);
    tabs->addTab(gamesPage, tr(TextId::StatsRecentGames));

    const auto boardPage = [&](QTableWidget*& table, TextId first, TextId title) {
        auto* page = new QWidget(tabs);
        auto* pageLayout = new QVBoxLayout(page);
        // Assigned through the reference before the connections are made: the lambdas below copy
        // the pointer, and would otherwise copy an unset one.
        table = makeTable(page, {tr(first), tr(TextId::StatsBoard), tr(TextId::StatsBestScore)});
        pageLayout->addWidget(table);
        auto* play = new QPushButton(tr(TextId::StatsPlayBoard), page);
        connect(play, &QPushButton::clicked, this, [this, table] { chooseBoard(table); });
        connect(table, &QTableWidget::cellDoubleClicked, this,
                [this, table] { chooseBoard(table); });
        pageLayout->addWidget(play, 0, Qt::AlignLeft);
        tabs->addTab(page, tr(title));
    };
    boardPage(pastBoards_, TextId::StatsDate, TextId::StatsPastBoards);
    pastBoards_->setObjectName(QStringLiteral("pastBoards"));
    boardPage(chosenBoards_, TextId::StatsDate, TextId::StatsChosenBoards);
    chosenBoards_->setObjectName(QStringLiteral("chosenBoards"));
    layout->addWidget(tabs, 1);

    damaged_ = new QLabel(this);
    damaged_->setObjectName(QStringLiteral("damaged"));
    damaged_->setWordWrap(true);
    damaged_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    damaged_->hide();
    layout->addWidget(damaged_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* exportButton =
        buttons->addButton(tr(TextId::StatsExport), QDialogButtonBox::ActionRole);
    QPushButton* importButton =
        buttons->addButton(tr(TextId::StatsImport), QDialogButtonBox::ActionRole);
    buttons->addButton(tr(TextId::StatsClose), QDialogButtonBox::RejectRole);
    // Export and import leave the dialog open and are handed the dialog itself. Either function
    // may be empty, and calling an empty std::function throws, hence the checks.
    connect(exportButton, &QPushButton::clicked, this, [this] {
        if (actions_.exportGames)
            actions_.exportGames(*this);
    });
    connect(importButton, &QPushButton::clicked, this, [this] {
        if (actions_.importGames)
            actions_.importGames(*this);
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The time to the next board counts down while the dialog is open.
    auto* countdown = new QTimer(this);
    // Until the figures come the "checking" text must stay, and summaryText would dereference an
    // empty optional. The timer is the dialog's child and ends with it.
    connect(countdown, &QTimer::timeout, this, [this] {
        if (statistics_)
            summary_->setText(summaryText());
    });
    countdown->start(1000);
    resize(560, 520);
}

// Hides the tr inherited from QObject: in this class texts are looked up by TextId in the dialog's
// own language, not through Qt's translations.
QString StatisticsDialog::tr(TextId id) const {
    return QString::fromUtf8(text(id, language_));
}

// Needs statistics_ to be set; both callers see to that. The whole text is rebuilt on each call,
// though from one second to the next just the countdown line changes.
QString StatisticsDialog::summaryText() const {
    const journal::Statistics& stats = *statistics_;
    const auto fill = [](TextId id, Language language, std::initializer_list<std::string> args) {
        return QString::fromStdString(journal::fillText(text(id, language), args));
    };
    // A difficulty without an entry shows the "none" text, which keeps it distinct from a best
    // score of 0.
    const auto best = [&](std::int32_t difficulty) {
        const auto found = stats.bestByDifficulty.find(difficulty);
        return found == stats.bestByDifficulty.end()
                   ? std::string(text(TextId::StatsNone, language_))
                   : std::to_string(found->second);
    };
    QStringList lines;
    lines << fill(TextId::StatsPlayed, language_,
                  {std::to_string(stats.gamesPlayed), std::to_string(stats.gamesFinished)});
    lines << fill(TextId::StatsBest, language_, {best(IDM_EASY), best(IDM_NORMAL), best(IDM_HARD)});
    lines << fill(TextId::StatsStreak, language_, {std::to_string(stats.streak)});
    const std::uint32_t now = static_cast<std::uint32_t>(QDateTime::currentSecsSinceEpoch());
    // Counts to the next multiple of 86400, midnight UTC. At 23:00:00 UTC now % 86400 is 82800,
    // leaving 3600 or 1:00:00; at midnight itself it shows 24:00:00.
    lines << fill(TextId::StatsNextBoard, language_,
                  {clockText(86400 - now % 86400).toStdString()});
    return lines.join(QLatin1Char('\n'));
}

void StatisticsDialog::setStatistics(journal::Statistics statistics) {
    // Stored first, because summaryText and the references below read the member. Each part is
    // then set afresh, so the call can be repeated with newer figures.
    statistics_ = std::move(statistics);
    const journal::Statistics& stats = *statistics_;
    summary_->setText(summaryText());
    chart_->setScores(stats.recentScores);

    games_->setRowCount(static_cast<int>(stats.recentGames.size()));
    // Row n shows recentGames[n], and choose uses the row as that index. Sorting or filtering the
    // table would make the buttons act on the wrong game.
    for (int row = 0; row < games_->rowCount(); ++row) {
        const journal::KeptGame& game = stats.recentGames[static_cast<std::size_t>(row)];
        QString score = QString::number(game.checked.score);
        if (!game.checked.finished)
            score = QString::fromStdString(
                journal::fillText(text(TextId::StatsUnfinished, language_), {score.toStdString()}));
        setRow(games_, row,
               {dateText(game.entry.played), QString::number(game.checked.board),
                QString::fromUtf8(journal::difficultyName(game.checked.difficulty, language_)),
                score});
    }
    // With a first row selected the buttons work straight away. In an empty table currentRow() is
    // -1, which choose turns away.
    if (games_->rowCount() > 0)
        games_->selectRow(0);

    const auto bestText = [&](std::optional<std::uint32_t> best) {
        return best ? QString::number(*best) : tr(TextId::StatsNone);
    };
    pastBoards_->setRowCount(static_cast<int>(stats.pastBoards.size()));
    for (int row = 0; row < pastBoards_->rowCount(); ++row) {
        const journal::PastBoard& past = stats.pastBoards[static_cast<std::size_t>(row)];
        // A past board's number is also its time in seconds, so one value gives both date and
        // number. The number must stay in column 1, where chooseBoard reads it.
        setRow(pastBoards_, row,
               {dateText(past.board), QString::number(past.board), bestText(past.best)});
    }
    chosenBoards_->setRowCount(static_cast<int>(stats.bestByBoard.size()));
    int row = 0;
    // Walked backwards, so the highest board numbers come first. A multiple of 86400 is a day's
    // midnight and gets a date: 259200 is 3 * 86400, while 2024 leaves the date blank.
    for (auto board = stats.bestByBoard.rbegin(); board != stats.bestByBoard.rend(); ++board, ++row)
        setRow(chosenBoards_, row,
               {board->first % 86400 == 0 ? dateText(board->first) : QString(),
                QString::number(board->first), QString::number(board->second)});

    damaged_->setVisible(!stats.damaged.empty());
    if (!stats.damaged.empty()) {
        // A heading with the count, then one line for each damaged entry with its name, the line
        // refused and the reason.
        QStringList lines{QString::fromStdString(journal::fillText(
            text(TextId::StatsDamaged, language_), {std::to_string(stats.damaged.size())}))};
        for (const journal::DamagedEntry& entry : stats.damaged)
            lines << QString::fromStdString(journal::fillText(
                text(TextId::StatsDamagedLine, language_),
                {entry.name, std::to_string(entry.refusal.line), entry.refusal.reason}));
        damaged_->setText(lines.join(QLatin1Char('\n')));
    }
}

// Ends the dialog with a choice. The game is copied into choice_, so the caller reads it through
// choice() after the dialog has closed; closing by reject leaves choice_ unset.
void StatisticsDialog::choose(Choice::Kind kind, int row) {
    if (!statistics_ || row < 0 || row >= static_cast<int>(statistics_->recentGames.size()))
        return;
    const journal::KeptGame& game = statistics_->recentGames[static_cast<std::size_t>(row)];
    choice_ = Choice{kind, game, game.checked.board};
    accept();
}

// Serves both board tables, which share the column layout. The number is read back from the cell's
// text, written by QString::number without group separators, so toUInt restores it exactly.
void StatisticsDialog::chooseBoard(QTableWidget* table) {
    const int row = table->currentRow();
    if (!statistics_ || row < 0 || !table->item(row, 1))
        return;
    // PlayBoard needs just the number here, so the choice's game stays default-made; from the
    // recent games list, choose fills in both.
    choice_ = Choice{Choice::Kind::PlayBoard, {}, table->item(row, 1)->text().toUInt()};
    accept();
}

} // namespace quorvel
