// QtHost: the Host on Qt 6 Widgets and SDL2, turning Qt's events into handler calls.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "app/qt/dialog_pause.h"
#include "app/qt/journal_keeper.h"
#include "app/qt/main_window.h"
#include "app/qt/sdl_pad.h"
#include "app/qt/sdl_sound.h"
#include "journal/statistics.h"
#include "program/program.h"
#include "program/pump.h"
#include "program/speech.h"
#include "replay/playback.h"
#include "replay/walker.h"
#include "seam/host.h"
#include "texts/texts.h"
#include "view/contrast.h"

namespace quorvel {

class QtHost;

// The window as a replay's stage: its picture and sound, and its own loop for the boxes.
class QtReplayStage final : public replay::Stage {
  public:
    explicit QtReplayStage(QtHost& host) : host_(host) {}
    void present(const Canvas& backBuffer) override;
    void playSound(const SoundClip& clip, SoundMode mode) override;
    void stopSound() override;
    void hold(const std::optional<replay::ShownBox>& box) override;

  private:
    QtHost& host_;
};

class QtHost : public QObject, public Host {
  public:
    using QuitFunction = std::function<void(int code)>;
    // `quit` ends the main loop; the program passes QCoreApplication::exit.
    QtHost(QuitFunction quit, Language language);
    ~QtHost() override;

    // Platform settings that must precede the QApplication.
    static void configurePlatform();

    // Builds the window and runs onCreate.
    void create();
    // Shows the window and delivers its first paint, which sets up the first game.
    void show();
    MainWindow& window() { return *window_; }
    // The program the window's messages go to.
    Program program;
    bool quitPosted() const { return pump_.quitPosted(); }
    const SdlSound& sound() const { return sound_; }
    SdlPad& pad() { return pad_; }

    // Platform events in, through the pump: a pending repaint is delivered before each, as
    // the game expects: the 0 ms timer of a Finish press must find the finish run already done.
    void leftButtonDown(int x, int y);
    void command(int id);
    void windowClosed();
    // A new game on `board`, as Play Board starts it.
    void playBoard(std::uint32_t board);
    // Save Replay and Open Replay once their file is chosen; false when a failure was told.
    bool saveReplay(const QString& path);
    bool openReplay(const QString& path);
    bool replaying() const { return replay_ != nullptr; }
    // Stops the replay at once, and then runs `after`; with none playing, runs it now.
    void stopReplay(std::function<void()> after = {});
    // The replay's game time, as far as it has played (0 with none).
    std::int64_t replayGameTime() const { return replay_ ? replay_->gameTime() : 0; }
    // Called with the replay's program as its playback ends, before it is let go.
    std::function<void(const Program&)> replayEnded;
    // The journal: opened once the first frame is up; the Statistics dialog; Share; a game
    // left in play by the program's last run played again up to where it was, paused.
    void openJournal();
    JournalKeeper& journal() { return journal_; }
    Pump& pump() { return pump_; }
    void showStatistics();
    void shareGame(const journal::KeptGame& game);
    void shareLastGame();
    bool resumeLastGame();
    // Plays a replay's script back in the window, as Open Replay does a file's.
    bool watchReplay(const std::string& script);

    // "quorvel — board N" while a chosen board is shown, else "quorvel".
    QString title() const;

    // A key of the game's (none arrive under a box); the window minimised or shown again.
    void key(Key pressed);
    // A screen reader's question, answered in the speech element.
    void ask(Ask question);
    void windowHidden(bool hidden);
    // The player's game paused, and shown so: under a replay it waits unseen.
    bool paused() const { return !replay_ && program.paused(); }
    // The language of the program's own texts.
    Language language() const { return language_; }
    // Options > High Contrast: the look of the shown picture, kept in the desktop's settings.
    bool highContrast() const { return look_.highContrast(); }
    void setHighContrast(bool on);

    // Host
    Size clientSize() override;
    void setTimer(int ms) override;
    void killTimer() override;
    void invalidate() override;
    void present(const Canvas& backBuffer) override;
    void checkMenuItem(int id, bool checked) override;
    ByteView sheetResource() override;
    std::optional<SoundClip> loadSound(int id) override;
    void playSound(const SoundClip& clip, SoundMode mode) override;
    void stopSound() override;
    BoxAnswer messageBox(const std::string& text, const std::string& caption,
                         BoxButtons buttons) override;
    std::optional<std::string> askName(const std::string& prefill) override;
    void sleepMs(int ms) override;
    void postQuit(int code) override;
    std::uint32_t calendarSeconds() override;
    std::int64_t clockMs() override;
    OpenedFile openScoreFile(FileOpen how) override;
    void removeScoreFileLeftovers() override;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void postRepaint();
    friend class DialogPause;
    void dialogShown(bool shown);
    // One message through the pump, the pause panel's texts redrawn when it comes or goes.
    void deliver(const WindowMessage& message);
    void timerTick();
    void updateTitle();
    void askForBoard();
    void askToSaveReplay();
    void askToOpenReplay();
    bool writeReplay(const QString& path, const std::string& script);
    void advanceReplay();
    // A box or pause of the replay, held by the window's own loop.
    void holdReplay(const std::optional<replay::ShownBox>& box);
    // The replay let go; `resume` gives the player's game back its window.
    void endReplay(bool resume);
    void exportGames(QWidget* owner);
    // The number of games added, or none when nothing was read.
    void importGames(QWidget* owner, std::function<void()> added);
    journal::Statistics journalStatistics();
    void journalFailed(const QString& why);
    // A control changed the replay's pace: it is advanced again at once.
    void kickReplay();
    void updateReplayControls();
    // The replay's controls, from the menu or their keys.
    void replayControl(int id);
    // A box of the front end's own, over the window.
    void tell(TextId lead, const QString& detail);

    QuitFunction quit_;
    std::unique_ptr<MainWindow> window_;
    QTimer gameTimer_;
    SdlSound sound_;
    Pump pump_{program, *this};
    bool repaintPosted_ = false;
    bool destroyed_ = false;
    QElapsedTimer clock_;
    Language language_;
    friend class QtReplayStage;
    QtReplayStage stage_{*this};
    std::unique_ptr<replay::PlaybackSession> replay_;
    QTimer replayTimer_;
    // Calls into the replay under way, and boxes of it being held, so it is let go only
    // from outside them.
    int replayBusy_ = 0;
    int replayHeld_ = 0;
    bool closePending_ = false;
    // The loop's timer of the box or pause being held, which advances the replay there.
    QTimer* holdStep_ = nullptr;
    // What a stop asked to be done once the replay has let go of the window.
    std::function<void()> afterReplay_;
    int dialogsOpen_ = 0;
    bool tearingDown_ = false;
    JournalKeeper journal_;
    journal::CheckCache checks_;
    bool journalTold_ = false;
    std::mutex checking_;
    // The run a resumed game was replayed in: its game draws from its generator.
    std::unique_ptr<replay::ScriptRun> resumedRun_;
    ShownPicture look_;
    // The reader's news after each message of the program the window shows.
    void speakChanges();
    Speech speech_{language_};
    // Gamepads' presses come as the keys they stand for.
    SdlPad pad_{[this](Key pressed) { padPress(pressed); }};
    void padPress(Key pressed);
};

} // namespace quorvel
