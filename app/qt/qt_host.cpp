// QtHost: each Host request becomes one Qt or SDL call; each Qt event one handler call.
#include "app/qt/qt_host.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPixmapCache>
#include <algorithm>
#include <ctime>
#include <thread>

#include "app/posix/posix_file.h"
#include "app/qt/look_settings.h"
#include "app/qt/menu_table.h"
#include "app/qt/message_box.h"
#include "app/qt/name_dialog.h"
#include "app/qt/quit_signals.h"
#include "journal/check.h"
#include "res/embedded.h"

namespace quorvel {

namespace {
// How soon a wait that holds the loop notices a quit signal.
constexpr std::chrono::milliseconds QUIT_POLL{10};
// The pending repaint travels as one posted event, ahead of ordinary posted events.
const QEvent::Type REPAINT_EVENT = static_cast<QEvent::Type>(QEvent::registerEventType());
} // namespace

void QtHost::configurePlatform() {
    // Screens' factors are rounded to whole ones; any other factor (QT_SCALE_FACTOR) is met
    // by the view, which draws the game at whole factors in device pixels.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // A flow step repaints a few pixels; shared-memory images would cost a round trip to
    // the X server each time.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

QtHost::~QtHost() {
    // The window goes first, while the pump it speaks to is still there; a dialog it closes
    // on its way out has no game left to resume.
    tearingDown_ = true;
    window_.reset();
}

QtHost::QtHost(QuitFunction quit, Language language)
    : quit_(std::move(quit)), language_(language), journal_([this](const std::string& why) {
          // From the writing thread: told on the window's own.
          QMetaObject::invokeMethod(
              this, [this, why = QString::fromStdString(why)] { journalFailed(why); },
              Qt::QueuedConnection);
      }),
      checks_(journal::checkKeptGame) {
    clock_.start();
    // Repeating precise timers are rescheduled from their due time, so steps do not drift.
    gameTimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&gameTimer_, &QTimer::timeout, this, [this] { timerTick(); });
    replayTimer_.setSingleShot(true);
    replayTimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&replayTimer_, &QTimer::timeout, this, [this] { advanceReplay(); });
}

void QtHost::create() {
    window_ = std::make_unique<MainWindow>(*this);
    look_.setHighContrast(loadHighContrast());
    window_->setMark(IDM_HIGH_CONTRAST, look_.highContrast());
    pump_.create();
}

void QtHost::setHighContrast(bool on) {
    look_.setHighContrast(on);
    window_->setMark(IDM_HIGH_CONTRAST, on);
    // The whole picture again, in the new look, and the pause panel's words with it.
    pump_.requestRepaint();
    postRepaint();
    window_->gameView().update();
    if (const std::optional<QString> failed = saveHighContrast(on))
        tell(TextId::LookSaveFailed, *failed);
}

void QtHost::show() {
    window_->fitToScreen();
    window_->show();
    // The icon is with the window system now; its cached copies would keep the cache's
    // ageing timer waking the program for a minute.
    QPixmapCache::clear();
    pump_.showWindow();
    updateTitle();
    speakChanges();
    pad_.watch();
    // After the first frame: the journal's folder is no part of the start.
    QMetaObject::invokeMethod(
        this, [this] { openJournal(); }, Qt::QueuedConnection);
}

void QtHost::postRepaint() {
    if (repaintPosted_)
        return;
    repaintPosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(REPAINT_EVENT), Qt::HighEventPriority);
}

DialogPause::DialogPause(QtHost& host) : host_(host) {
    host_.dialogShown(true);
}

DialogPause::~DialogPause() {
    host_.dialogShown(false);
}

void QtHost::dialogShown(bool shown) {
    if (tearingDown_)
        return;
    // Only the first to open and the last to close: dialogs opened from dialogs nest.
    if (shown ? dialogsOpen_++ == 0 : --dialogsOpen_ == 0)
        deliver({WindowMessage::Kind::DialogShown, 0, 0, shown ? 1 : 0});
}

void QtHost::deliver(const WindowMessage& message) {
    using Kind = WindowMessage::Kind;
    const bool wasPaused = paused();
    const bool leaving = message.kind == Kind::Command || message.kind == Kind::PlayBoard ||
                         message.kind == Kind::TodaysBoard;
    if (leaving)
        journal_.beforeLeaving(pump_);
    pump_.deliver(message);
    const bool press = message.kind == Kind::LeftButton || message.kind == Kind::Key;
    journal_.observe(program, pump_, calendarSeconds(),
                     press                         ? JournalKeeper::Seen::Press
                     : message.kind == Kind::Timer ? JournalKeeper::Seen::Other
                                                   : JournalKeeper::Seen::Window);
    // The panel's texts come and go with the pause, over the whole view.
    if (paused() != wasPaused && window_)
        window_->gameView().update();
    updateTitle();
    speakChanges();
}

void QtHost::speakChanges() {
    if (!window_)
        return;
    const Program& shown = replay_ ? replay_->program() : program;
    if (const std::string words = speech_.update(shown, clockMs()); !words.empty())
        window_->speak(QString::fromStdString(words));
}

void QtHost::ask(Ask question) {
    // Any news first, so the answer is the last thing said.
    speakChanges();
    const Program& shown = replay_ ? replay_->program() : program;
    if (window_)
        window_->speak(QString::fromStdString(speech_.answer(shown, question)));
}

bool QtHost::event(QEvent* event) {
    if (event->type() != REPAINT_EVENT)
        return QObject::event(event);
    repaintPosted_ = false;
    // Under a replay the player's game waits unseen; its repaint comes at the replay's end.
    if (!replay_) {
        pump_.deliverRepaints();
        // A game ends in a paint, its boxes and all.
        journal_.observe(program, pump_, calendarSeconds(), JournalKeeper::Seen::Other);
    }
    speakChanges();
    return true;
}

void QtHost::timerTick() {
    // A replay keeps time of its own; the player's game is paused under it.
    if (!replay_)
        deliver({WindowMessage::Kind::Timer});
}

void QtHost::leftButtonDown(int x, int y) {
    // A replay plays on its own: the player's input waits for its end.
    if (!replay_)
        deliver({WindowMessage::Kind::LeftButton, x, y});
}

void QtHost::command(int id) {
    for (const int control : REPLAY_CONTROLS)
        if (id == control) {
            replayControl(id);
            return;
        }
    // Any other command takes the window back from a replay first.
    if (replay_) {
        stopReplay([this, id] { command(id); });
        return;
    }
    switch (id) {
    case IDM_PLAY_BOARD:
        askForBoard();
        break;
    case IDM_TODAYS_BOARD:
        deliver({WindowMessage::Kind::TodaysBoard});
        break;
    case IDM_SAVE_REPLAY:
        askToSaveReplay();
        break;
    case IDM_OPEN_REPLAY:
        askToOpenReplay();
        break;
    case IDM_STATISTICS:
        showStatistics();
        break;
    case IDM_SHARE_GAME:
        shareLastGame();
        break;
    case IDM_RESUME_GAME:
        resumeLastGame();
        break;
    case IDM_HIGH_CONTRAST:
        setHighContrast(!look_.highContrast());
        break;
    default:
        deliver({WindowMessage::Kind::Command, 0, 0, id});
    }
}

void QtHost::playBoard(std::uint32_t board) {
    WindowMessage message{WindowMessage::Kind::PlayBoard};
    message.board = board;
    deliver(message);
}

void QtHost::key(Key pressed) {
    if (replay_)
        return;
    WindowMessage message{WindowMessage::Kind::Key};
    message.key = pressed;
    deliver(message);
}

void QtHost::padPress(Key pressed) {
    // Where the keys would not reach the game, under a box or an open menu, nor does the pad.
    if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget())
        key(pressed);
}

void QtHost::windowHidden(bool hidden) {
    // The player's game stays paused under a replay, which waits while the window is
    // minimised; its end looks at the window again.
    if (!replay_) {
        deliver({WindowMessage::Kind::WindowHidden, 0, 0, hidden ? 1 : 0});
        return;
    }
    replay_->setPaused(hidden, clock_.elapsed());
    kickReplay();
}

void QtHost::windowClosed() {
    if (destroyed_)
        return;
    if (replay_) {
        // The replay goes first, once nothing of it is running.
        replay_->stop();
        if (replayBusy_ > 0 || replayHeld_ > 0) {
            closePending_ = true;
            kickReplay();
            return;
        }
        endReplay(false);
    }
    destroyed_ = true;
    // The game in play as it is now, for Resume Last Game at the next start.
    journal_.observe(program, pump_, calendarSeconds(), JournalKeeper::Seen::Window);
    pump_.destroy();
}

Size QtHost::clientSize() {
    // The game's client area is its picture, whatever room the view has around it.
    return {GAME_AREA_WIDTH, GAME_AREA_HEIGHT};
}

void QtHost::setTimer(int ms) {
    gameTimer_.start(ms);
}

void QtHost::killTimer() {
    gameTimer_.stop();
}

void QtHost::invalidate() {
    // Inside a handler the repaint follows its return; a box opened meanwhile posts it.
    if (!pump_.handling())
        postRepaint();
}

void QtHost::present(const Canvas& backBuffer) {
    window_->gameView().showCanvas(look_.shown(backBuffer));
}

void QtHost::checkMenuItem(int id, bool checked) {
    window_->setMark(id, checked);
    // The mark follows the option, so the device goes with the sound.
    if (id == IDM_SOUND_OFF && checked)
        sound_.close();
}

ByteView QtHost::sheetResource() {
    return embeddedSheet();
}

std::optional<SoundClip> QtHost::loadSound(int id) {
    return embeddedSoundClip(id);
}

void QtHost::playSound(const SoundClip& clip, SoundMode mode) {
    sound_.play(clip, mode);
}

void QtHost::stopSound() {
    sound_.stop();
}

BoxAnswer QtHost::messageBox(const std::string& text, const std::string& caption,
                             BoxButtons buttons) {
    // The news that led to the box comes first: the game's end before "Game Over".
    speakChanges();
    // The box's own loop delivers a repaint asked for before it, as the Windows program's does.
    if (pump_.repaintPending())
        postRepaint();
    return showMessageBox(window_.get(), text, caption, buttons, language_);
}

std::optional<std::string> QtHost::askName(const std::string& prefill) {
    if (pump_.repaintPending())
        postRepaint();
    NameDialog dialog(window_.get(), QString::fromStdString(prefill), language_);
    // No centring: the dialog opens at the game area's top-left corner.
    dialog.move(window_->gameView().mapToGlobal(QPoint(0, 0)));
    const int result = dialog.exec();
    // Told to close meanwhile (a signal, the window closed): the name typed so far is kept as
    // typed, as OK would keep it, rather than dropped for an empty one.
    if (result != QDialog::Accepted && !destroyed_)
        return std::nullopt;
    return dialog.edit().text().toStdString();
}

void QtHost::sleepMs(int ms) {
    // Blocks like Sleep: nothing is dispatched meanwhile. A quit signal ends it: the window
    // goes as soon as the loop runs again, and the game with it.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    for (Clock::time_point now = Clock::now(); now < end && !QuitSignals::arrived();
         now = Clock::now())
        std::this_thread::sleep_for(std::min<Clock::duration>(end - now, QUIT_POLL));
}

void QtHost::postQuit(int code) {
    gameTimer_.stop();
    quit_(code);
}

std::uint32_t QtHost::calendarSeconds() {
    return static_cast<std::uint32_t>(std::time(nullptr));
}

std::int64_t QtHost::clockMs() {
    return clock_.elapsed();
}

OpenedFile QtHost::openScoreFile(FileOpen how) {
    FileFault why = FileFault::Missing;
    const std::optional<std::string> path = xdgScoreFilePath(how == FileOpen::CreateNew, &why);
    if (!path)
        return why;
    return openExclusive(*path, how);
}

void QtHost::removeScoreFileLeftovers() {
    if (const std::optional<std::string> path = xdgScoreFilePath(false))
        removeLeftovers(*path);
}

} // namespace quorvel
