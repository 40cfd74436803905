// QtHost's boards and replays: the File menu's dialogs, the title, a replay played back.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>

#include "app/qt/board_number.h"
#include "app/qt/menu_table.h"
#include "app/qt/message_box.h"
#include "app/qt/qt_host.h"
#include "app/qt/replay_file.h"
#include "replay/file_type.h"

namespace quorvel {

void QtReplayStage::present(const Canvas& backBuffer) {
    host_.present(backBuffer);
}

void QtReplayStage::playSound(const SoundClip& clip, SoundMode mode) {
    // Played to its end, a clip would hold the window still: the replay keeps its own time.
    host_.sound_.play(clip, mode == SoundMode::Sync ? SoundMode::Once : mode);
}

void QtReplayStage::stopSound() {
    host_.sound_.stop();
}

void QtReplayStage::hold(const std::optional<replay::ShownBox>& box) {
    host_.holdReplay(box);
}

QString QtHost::title() const {
    // A replay's board is always a chosen one: the replay chose it.
    const std::optional<std::uint32_t> board =
        replay_ ? replay_->program().boardInPlay() : program.chosenBoard();
    if (board)
        return QStringLiteral("quorvel \u2014 board %1").arg(*board);
    return QStringLiteral("quorvel");
}

void QtHost::updateTitle() {
    if (window_ && window_->windowTitle() != title())
        window_->setWindowTitle(title());
}

void QtHost::tell(TextId lead, const QString& detail) {
    QString message = QString::fromUtf8(text(lead, language_));
    if (!detail.isEmpty())
        message += QLatin1Char('\n') + detail;
    const DialogPause pause(*this);
    QMessageBox::warning(window_.get(), QStringLiteral("quorvel"), message);
}

void QtHost::askForBoard() {
    std::optional<std::uint32_t> board;
    {
        const DialogPause pause(*this);
        board = askBoardNumber(window_.get(), language_);
    }
    // The new game starts once the old one has gone on, so nothing of the pause is left.
    if (board)
        playBoard(*board);
}

void QtHost::askToSaveReplay() {
    // The game as it stood when Save Replay was chosen, before the dialog paused it.
    const std::string script = pump_.replayScript();
    const DialogPause pause(*this);
    if (script.empty()) {
        tell(TextId::ReplayNothingToSave, QString());
        return;
    }
    const std::optional<std::uint32_t> board = program.boardInPlay();
    const QString name = replayFileName(board);
    const QString path = QFileDialog::getSaveFileName(
        window_.get(), QString::fromUtf8(text(TextId::ReplaySaveCaption, language_)),
        QDir::home().filePath(name), QString::fromUtf8(text(TextId::ReplayFiles, language_)));
    if (!path.isEmpty())
        writeReplay(path, script);
}

void QtHost::askToOpenReplay() {
    const DialogPause pause(*this);
    const QString path = QFileDialog::getOpenFileName(
        window_.get(), QString::fromUtf8(text(TextId::ReplayOpenCaption, language_)),
        QDir::homePath(), QString::fromUtf8(text(TextId::ReplayFiles, language_)));
    if (!path.isEmpty())
        openReplay(path);
}

bool QtHost::saveReplay(const QString& path) {
    const std::string script = pump_.replayScript();
    if (script.empty()) {
        tell(TextId::ReplayNothingToSave, QString());
        return false;
    }
    return writeReplay(path, script);
}

bool QtHost::writeReplay(const QString& path, const std::string& script) {
    if (const std::optional<QString> error = writeReplayFile(path, script)) {
        tell(TextId::ReplaySaveFailed, path + QStringLiteral(": ") + *error);
        return false;
    }
    return true;
}

bool QtHost::openReplay(const QString& path) {
    if (replay_)
        return false;
    std::string script;
    if (const std::optional<ReplayReadFailure> failure = readReplayFile(path, script)) {
        const DialogPause pause(*this);
        QMessageBox::warning(window_.get(), QStringLiteral("quorvel"),
                             replayReadMessage(*failure, language_) + QLatin1Char('\n') +
                                 failure->detail);
        return false;
    }
    return watchReplay(script);
}

bool QtHost::watchReplay(const std::string& script) {
    if (replay_)
        return false;
    auto opened = replay::PlaybackSession::open(script, stage_);
    if (opened.index() == 1) {
        const replay::ScriptError& error = std::get<1>(opened);
        const DialogPause pause(*this);
        QMessageBox::warning(
            window_.get(), QStringLiteral("quorvel"),
            QString::fromUtf8(text(TextId::ReplayRefused, language_)).arg(error.line) +
                QLatin1Char('\n') + QString::fromStdString(error.reason));
        return false;
    }
    // The player's game waits, paused as if hidden, while the replay has the window.
    deliver({WindowMessage::Kind::WindowHidden, 0, 0, 1});
    replay_ = std::move(std::get<0>(opened));
    qApp->installEventFilter(this);
    for (const SpeedItem& speed : REPLAY_SPEEDS)
        window_->setMark(speed.id, speed.factor == 1);
    // The pause panel goes with the player's game.
    window_->gameView().update();
    advanceReplay();
    return true;
}

void QtHost::advanceReplay() {
    // Under a held box the hold's own loop advances the replay.
    if (!replay_ || replayHeld_ > 0)
        return;
    ++replayBusy_;
    const std::optional<int> wait = replay_->advance(clock_.elapsed());
    --replayBusy_;
    updateTitle();
    updateReplayControls();
    if (replayBusy_ > 0)
        return;
    if (wait && !closePending_)
        replayTimer_.start(*wait);
    else if (!wait)
        endReplay(!closePending_);
    if (closePending_) {
        closePending_ = false;
        windowClosed();
    }
}

void QtHost::holdReplay(const std::optional<replay::ShownBox>& box) {
    ++replayHeld_;
    replayTimer_.stop();
    QEventLoop loop;
    QTimer step;
    step.setSingleShot(true);
    step.setTimerType(Qt::PreciseTimer);
    QObject::connect(&step, &QTimer::timeout, &loop, [&] {
        const std::optional<int> wait = replay_->advance(clock_.elapsed());
        updateTitle();
        updateReplayControls();
        if (wait)
            step.start(*wait);
        else
            loop.quit();
    });
    QTimer* const outer = std::exchange(holdStep_, &step);
    // The box as it was shown in play, over the window; it answers nothing here, and Escape
    // in it stops the replay as it does in the window.
    std::unique_ptr<QMessageBox> shown;
    if (box) {
        shown = std::make_unique<QMessageBox>(window_.get());
        prepareMessageBox(*shown, box->text, box->caption, box->buttons, language_);
        shown->setWindowModality(Qt::NonModal);
        shown->show();
    }
    step.start(0);
    // The player's keys and menus work meanwhile: the replay's controls, or a stop.
    loop.exec();
    holdStep_ = outer;
    --replayHeld_;
    if (replayHeld_ == 0)
        replayTimer_.start(0);
}

bool QtHost::eventFilter(QObject* watched, QEvent* event) {
    // Escape stops a replay wherever the focus is, its boxes included.
    if (replay_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        stopReplay();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void QtHost::stopReplay(std::function<void()> after) {
    if (!replay_) {
        if (after)
            after();
        return;
    }
    replay_->stop();
    if (after)
        afterReplay_ = std::move(after);
    // Inside the replay's own calls it ends as they return.
    if (replayBusy_ > 0 || replayHeld_ > 0) {
        kickReplay();
        return;
    }
    endReplay(true);
}

void QtHost::kickReplay() {
    if (!replay_)
        return;
    if (holdStep_)
        holdStep_->start(0);
    else if (replayBusy_ == 0)
        replayTimer_.start(0);
}

void QtHost::replayControl(int id) {
    if (!replay_)
        return;
    if (id == IDM_STOP_REPLAY) {
        stopReplay();
        return;
    }
    replay_->control(id, clock_.elapsed());
    for (const SpeedItem& speed : REPLAY_SPEEDS)
        window_->setMark(speed.id, speed.factor == replay_->speed());
    kickReplay();
    updateReplayControls();
}

void QtHost::updateReplayControls() {
    if (window_)
        window_->showReplayControls(replay_ && !replay_->stopped(),
                                    replay_ && replay_->canSkip(clock_.elapsed()));
}

void QtHost::endReplay(bool resume) {
    replayTimer_.stop();
    qApp->removeEventFilter(this);
    if (replayEnded)
        replayEnded(replay_->program());
    replay_.reset();
    gameTimer_.stop();
    // A flow's sound loops: it ends with the replay, and the player's game starts its own.
    sound_.stop();
    updateReplayControls();
    updateTitle();
    window_->gameView().update();
    std::function<void()> after = std::exchange(afterReplay_, {});
    if (!resume)
        return;
    // The player's own game again, as after a pause.
    deliver({WindowMessage::Kind::WindowHidden, 0, 0, window_->isMinimized() ? 1 : 0});
    pump_.requestRepaint();
    postRepaint();
    if (after)
        after();
}

} // namespace quorvel
