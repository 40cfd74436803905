// QtHost's journal: the folder opened after the first frame, the Statistics dialog, export
// and import, Share, and the game the last run left in play resumed.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>
#include <thread>

#include "app/qt/qt_host.h"
#include "app/qt/replay_file.h"
#include "app/qt/statistics_dialog.h"
#include "journal/resume.h"
#include "journal/share.h"

#ifndef QUORVEL_SHARE_PAGE
// A build may define its own page here; in shareGame the sharePage setting is asked first and this
// is the fallback.
#define QUORVEL_SHARE_PAGE ""
#endif

namespace quorvel {

namespace {

QString filled(TextId id, Language language, std::initializer_list<std::string> args) {
    return QString::fromStdString(journal::fillText(text(id, language), args));
}

} // namespace

// Runs once the first frame is up, so a game is already in play: it has to be handed to the
// journal here, after the folder is open, or its start would go unobserved.
void QtHost::openJournal() {
    journal_.open();
    if (QAction* resume = window_->action(IDM_RESUME_GAME))
        resume->setEnabled(journal_.resumable().has_value());
    // The game in play since the first frame.
    journal_.observe(program, pump_, calendarSeconds(), JournalKeeper::Seen::Window);
}

// The flag is set only when a box is really shown, so a failure that comes before the window
// exists leaves a later one free to be told.
void QtHost::journalFailed(const QString& why) {
    // Told once, in a box of its own that leaves the game playing.
    if (journalTold_ || !window_)
        return;
    journalTold_ = true;
    // On the heap because show() returns at once and the box outlives this call. It deletes itself
    // when closed, and the window, as its parent, deletes it if that goes first.
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("quorvel"),
                                QString::fromUtf8(text(TextId::JournalFailed, language_)) +
                                    QLatin1Char('\n') + why,
                                QMessageBox::Ok, window_.get());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

// Runs on the checking thread of showStatistics as well as on the window's own after an import, so
// it must touch no widget. The lock spans the reading too: a second caller waits until the first
// has its whole result.
journal::Statistics QtHost::journalStatistics() {
    // The dialog's checks and an import's run on two threads; the cache is one.
    const std::lock_guard lock(checking_);
    std::vector<journal::DamagedEntry> unreadable;
    const std::vector<journal::StoredEntry> stored = journal_.readAll(unreadable);
    journal::Statistics stats = journal::statistics(stored, checks_, calendarSeconds());
    // Entries that could not be read at all go ahead of those that statistics() itself found
    // damaged.
    stats.damaged.insert(stats.damaged.begin(), unreadable.begin(), unreadable.end());
    return stats;
}

// The dialog only records what the player chose; the choice is acted on after it has closed and
// the pause's block has ended, so a replay or new game doesn't start under that pause.
void QtHost::showStatistics() {
    // Whatever was written last is in the folder before it is read.
    journal_.flush();
    StatisticsDialog::Actions actions;
    actions.exportGames = [this](StatisticsDialog& dialog) { exportGames(&dialog); };
    actions.importGames = [this](StatisticsDialog& dialog) {
        importGames(&dialog, [this, &dialog] { dialog.setStatistics(journalStatistics()); });
    };
    StatisticsDialog dialog(window_.get(), language_, actions);
    {
        // The game waits while the dialog is open.
        const DialogPause pause(*this);
        // The checks run beside the dialog, which shows them when they are done.
        journal::Statistics result;
        // The thread fills `result` before it posts the call, and the queued connection runs
        // setStatistics on the dialog's own thread, where widgets may be changed. Both lambdas
        // hold references to locals, hence the join below.
        std::thread checking([this, &result, &dialog] {
            result = journalStatistics();
            QMetaObject::invokeMethod(
                &dialog, [&dialog, &result] { dialog.setStatistics(result); },
                Qt::QueuedConnection);
        });
        dialog.exec();
        // A dialog closed before the checks were done waits for them: their figures reach
        // into it.
        checking.join();
        // A call posted after exec() returned would still be waiting, and it refers to `result`,
        // which ends with this block while the dialog lives on. The event loops of the boxes
        // opened below could otherwise deliver it.
        QCoreApplication::removePostedEvents(&dialog);
    }
    const std::optional<StatisticsDialog::Choice>& choice = dialog.choice();
    if (!choice)
        return;
    // Each case hands over to a method that also serves other callers, with the game or board
    // copied out of nothing: `choice` refers into the dialog, which lasts until this function
    // returns.
    switch (choice->kind) {
    case StatisticsDialog::Choice::Kind::Watch:
        watchReplay(choice->game.entry.replay);
        break;
    case StatisticsDialog::Choice::Kind::PlayBoard:
        playBoard(choice->board);
        break;
    case StatisticsDialog::Choice::Kind::Share:
        shareGame(choice->game);
        break;
    }
}

// The games are gathered before the file is asked for. Entries that can't be read or parsed are
// left out of the export without a message.
void QtHost::exportGames(QWidget* owner) {
    journal_.flush();
    std::vector<journal::DamagedEntry> unreadable;
    std::vector<journal::Entry> entries;
    for (const journal::StoredEntry& item : journal_.readAll(unreadable))
        if (journal::ReadEntry read = journal::readEntry(item.text); read.entry)
            entries.push_back(std::move(*read.entry));
    const QString path = QFileDialog::getSaveFileName(
        owner, QString::fromUtf8(text(TextId::StatsExportCaption, language_)),
        QDir::home().filePath(QStringLiteral("quorvel-games.txt")),
        QString::fromUtf8(text(TextId::StatsFiles, language_)));
    // An empty path means the player cancelled.
    if (path.isEmpty())
        return;
    if (const std::optional<QString> error = writeReplayFile(path, journal::exportText(entries)))
        QMessageBox::warning(owner, QStringLiteral("quorvel"),
                             QString::fromUtf8(text(TextId::StatsExportFailed, language_)) +
                                 QLatin1Char('\n') + path + QStringLiteral(": ") + *error);
}

// `added` runs last, once the closing message is dismissed, and even if every game was already
// there. A cancelled dialog, an unreadable file or a refused one returns before it.
void QtHost::importGames(QWidget* owner, std::function<void()> added) {
    const QString path = QFileDialog::getOpenFileName(
        owner, QString::fromUtf8(text(TextId::StatsImportCaption, language_)), QDir::homePath(),
        QString::fromUtf8(text(TextId::StatsFiles, language_)));
    if (path.isEmpty())
        return;
    std::string bytes;
    if (const std::optional<std::string> error =
            readRegularFile(path.toStdString(), journal::MAX_EXPORT_BYTES, bytes)) {
        QMessageBox::warning(owner, QStringLiteral("quorvel"),
                             QString::fromUtf8(text(TextId::StatsImportFailed, language_)) +
                                 QLatin1Char('\n') + QString::fromStdString(*error));
        return;
    }
    // Two degrees of failure: `refused` rejects the file as a whole and nothing is added, while
    // `damaged` entries are only reported and the others still go in.
    const journal::Imported imported = journal::readExport(bytes);
    if (imported.refused) {
        QMessageBox::warning(owner, QStringLiteral("quorvel"),
                             filled(TextId::StatsImportRefused, language_,
                                    {std::to_string(imported.refused->line)}) +
                                 QLatin1Char('\n') +
                                 QString::fromStdString(imported.refused->reason));
        return;
    }
    const std::size_t count = journal_.add(imported.entries);
    // Written out before `added` runs, since the statistics are read afresh from the journal
    // there.
    journal_.flush();
    // Of 10 entries read with 7 added, the text is given 7 and 3.
    QString message =
        filled(TextId::StatsImported, language_,
               {std::to_string(count), std::to_string(imported.entries.size() - count)});
    // However many entries are damaged, only the first one's line and reason are shown, after the
    // total.
    if (!imported.damaged.empty())
        message += QLatin1Char('\n') + filled(TextId::StatsImportDamaged, language_,
                                              {std::to_string(imported.damaged.size()),
                                               std::to_string(imported.damaged.front().line),
                                               imported.damaged.front().reason});
    QMessageBox::information(owner, QStringLiteral("quorvel"), message);
    if (added)
        added();
}

// With a page, the text and a link carrying the packed replay are copied. Without one, the text
// alone is copied and the replay is offered as a file.
void QtHost::shareGame(const journal::KeptGame& game) {
    const DialogPause pause(*this);
    const QString shared = QString::fromStdString(journal::shareText(game, language_));
    QString page = QSettings(QStringLiteral("quorvel"), QStringLiteral("quorvel"))
                       .value(QStringLiteral("sharePage"))
                       .toString();
    if (page.isEmpty())
        page = QStringLiteral(QUORVEL_SHARE_PAGE);
    if (!page.isEmpty()) {
        // zlib's stream without Qt's four bytes of length before it.
        const QByteArray packed = qCompress(QByteArray::fromStdString(game.entry.replay), 9).mid(4);
        // The length is passed explicitly because compressed bytes may contain zeros, which would
        // cut a C string short.
        const QString link = QString::fromStdString(journal::shareLink(
            page.toStdString(),
            std::string_view(packed.constData(), static_cast<std::size_t>(packed.size()))));
        QApplication::clipboard()->setText(shared + QLatin1Char('\n') + link);
        QMessageBox::information(window_.get(), QStringLiteral("quorvel"),
                                 QString::fromUtf8(text(TextId::ShareCopied, language_)) +
                                     QLatin1Char('\n') + shared);
        return;
    }
    // Copied before the file is asked for, so the text is on the clipboard even if the player
    // cancels the save.
    QApplication::clipboard()->setText(shared);
    const QString path = QFileDialog::getSaveFileName(
        window_.get(), QString::fromUtf8(text(TextId::ReplaySaveCaption, language_)),
        QDir::home().filePath(replayFileName(game.checked.board)),
        QString::fromUtf8(text(TextId::ReplayFiles, language_)));
    if (path.isEmpty())
        return;
    if (const std::optional<QString> error = writeReplayFile(path, game.entry.replay)) {
        tell(TextId::ReplaySaveFailed, path + QStringLiteral(": ") + *error);
        return;
    }
    QMessageBox::information(window_.get(), QStringLiteral("quorvel"),
                             QString::fromUtf8(text(TextId::ShareSaved, language_)) +
                                 QLatin1Char('\n') + path + QLatin1Char('\n') + shared);
}

void QtHost::shareLastGame() {
    const std::optional<journal::Entry> last = journal_.lastGame(pump_);
    // With no last game the outcome stays empty, so that case and a failed check share one
    // message, and past it `last` is known to hold a game.
    const journal::CheckOutcome outcome = last ? checks_.check(*last) : journal::CheckOutcome{};
    if (!outcome.checked) {
        tell(TextId::ShareNothing, QString());
        return;
    }
    // Compared with the board of the day it was played, not of the day it is shared: a daily game
    // shared a day later still counts as one.
    const bool today = last->kind == journal::BoardKind::Today &&
                       outcome.checked->board == todaysBoard(last->played);
    shareGame({{}, *last, *outcome.checked, today});
}

bool QtHost::resumeLastGame() {
    if (replay_)
        return false;
    const std::optional<journal::Entry>& left = journal_.resumable();
    if (!left) {
        tell(TextId::ResumeNothing, QString());
        return false;
    }
    // The journal deals with the game now in play first, because resumeGame then replays the kept
    // one into the same program and pump.
    journal_.beforeLeaving(pump_);
    std::unique_ptr<replay::ScriptRun> run = journal::resumeGame(program, pump_, *left);
    if (!run) {
        tell(TextId::ResumeNothing, QString());
        return false;
    }
    // The game draws from the replay's generator from now on.
    resumedRun_ = std::move(run);
    sound_.stop();
    journal_.resumed(program, pump_, calendarSeconds());
    if (QAction* resume = window_->action(IDM_RESUME_GAME))
        resume->setEnabled(false);
    // Requested and delivered at once, so the resumed game's picture is ready before the title and
    // the view are refreshed.
    pump_.requestRepaint();
    pump_.deliverRepaints();
    updateTitle();
    window_->gameView().update();
    return true;
}

} // namespace quorvel
