// WebHost: the Host in a browser page. The page queues the window's messages; the program's
// loop and every modal box are ordinary C++ loops over one awaited "next message" import.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/web/page_constants.h"
#include "journal/check.h"
#include "journal/keeper.h"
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

// One message the page queued (app/web/page_constants.h).
struct PageMessage {
    PageMessageKind kind;
    int a = 0; // click x, command id, the answering box, the key, hidden, or a byte count
    int b = 0; // click y, the answer, or the sound option
};

class WebHost;

// The page's database of kept games, as the keeper writes into it.
class WebJournalStore final : public journal::KeeperStore {
  public:
    void write(const std::string& name, const std::string& text) override;
    void remove(const std::string& name) override;
};

// The canvas as a replay's stage: its picture and sound, and the page's own loop for a box.
class WebReplayStage final : public replay::Stage {
  public:
    explicit WebReplayStage(WebHost& host) : host_(host) {}
    void present(const Canvas& backBuffer) override;
    void playSound(const SoundClip& clip, SoundMode mode) override;
    void stopSound() override;
    void hold(const std::optional<replay::ShownBox>& box) override;

  private:
    WebHost& host_;
};

class WebHost final : public Host {
  public:
    // Creation, the first paint, the message loop and the steps after it. Returns the
    // exit code. `started`, when given, is called once the first paint is done.
    int run(const std::function<void(Program&)>& started = {});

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

  private:
    // The next message; None when `withinMs` (unless negative) passes first.
    PageMessage next(int withinMs = -1);
    // The bytes of the message just taken.
    std::string messageBytes(const PageMessage& message);
    // The program the page's messages go to.
    Program program_;
    Pump pump_{program_, *this};
    // One message, in whichever loop runs; while a box is open the window is disabled and
    // takes no clicks or commands.
    void dispatch(const PageMessage& message, bool windowEnabled);
    // A box's nested loop: timers and paints go on until the page answers box `box`.
    int waitForAnswer(int box);

    // An imported file's options wait for the program's own loop, as a menu command would.
    void applyImportedOptions();
    // On a first visit the new score file is made only once the first frame is drawn.
    void createLaterFile();
    // The page writes the pause panel's words over the game area while the game is paused.
    void showWhetherPaused();

    // ?board=N in the page's address starts the first game on board N.
    void startOnAddressBoard();
    void playTypedBoard(const std::string& typed);
    void saveReplay();
    // A replay played back in the canvas, the player's game waiting paused meanwhile.
    // `checked`: the page has already checked it, off its main thread.
    void openReplay(const std::string& script, bool checked);
    void advanceReplay();
    // A replay's control; New Game, High Scores, Today's Board and Quit stop the replay and
    // are carried out for the player's game once it has let go.
    void replayCommand(int id);
    void stopReplay();
    // The replay runs on from now, after a control changed its course.
    void goOnWithReplay();
    // The replay's time stands still while the page is hidden or a dialog of its own is open.
    void pauseReplayWhileAway();
    // The page's controls follow the replay: its speed, and whether the wait under way moves
    // nothing and can be skipped.
    void showReplayControls();
    // The replay's pictures of one slice of its events, shown once: the canvas shows nothing
    // of them before the page's next frame anyway.
    void presentReplayPicture();
    // The back buffer's rows `touched` to the canvas.
    void presentRows(const Canvas& backBuffer, const std::vector<std::uint8_t>& touched);
    // The page's own loop while a box or pause of the replay is held; the player's input
    // waits meanwhile.
    void holdReplay();
    // The replay let go; `resume` gives the player's game back the canvas.
    void endReplay(bool resume);
    // The line under the game: the board of a chosen board's game, or of the replay.
    void showBoard();

    // The journal: the keeper made at the start, after every message the player's game
    // took; what the page's journal messages ask; Share; a checked replay's figures; the
    // game a closed tab left in play taken over.
    void openJournal();
    void observeGame(journal::Keeper::Seen seen);
    void journalMessage(int what, const std::string& bytes);
    std::string statisticsJson(const journal::Statistics& stats) const;
    void share(const std::string& bytes);
    // A replay played to its end: its board and score, which its check gave.
    void replayChecked(const Program& replayed);
    void resumeLastGame();

    friend class WebReplayStage;
    WebReplayStage stage_{*this};
    std::unique_ptr<replay::PlaybackSession> replay_;
    // When the replay wants to go on, in real ms; and boxes of it being held.
    std::int64_t replayDue_ = 0;
    int replayHeld_ = 0;
    int commandAfterReplay_ = 0;
    std::optional<std::string> replayAfterReplay_;
    // The rows the replay drew since its picture was last shown.
    std::vector<std::uint8_t> replayRows_;
    bool replayDrew_ = false;
    int speedShown_ = 0;
    bool skipShown_ = false;
    bool pageHidden_ = false;
    bool dialogShown_ = false;
    // The next picture is shown whole: the canvas showed the other program's.
    bool presentWhole_ = false;
    std::vector<std::uint8_t> everyRow_;
    // Options > High Contrast: the page's own setting, or the system's wish for contrast.
    void setHighContrast(bool on);
    ShownPicture look_;
    // The reader's news after each message, into the page's live region.
    void speakChanges();
    Speech speech_{Language::English};
    // The board the line shows (-1: none, the line hidden), and whether of a replay.
    std::int64_t boardShown_ = -1;
    bool replayShown_ = false;
    bool createLater_ = false;
    bool pausedShown_ = false;
    int importedDifficulty_ = 0;
    int importedSound_ = 0;
    // The back buffer in the canvas's byte order (R, G, B, A), kept in step row by row.
    std::vector<std::uint32_t> rgba_;
    bool destroyed_ = false;
    // A close that arrived under a box waits for the program's own loop.
    bool closePending_ = false;
    int quitCode_ = 0;
    int nextBox_ = 1;
    std::map<int, int> answers_;
    Language language_ = Language::English;
    WebJournalStore journalStore_;
    std::optional<journal::Keeper> keeper_;
    journal::CheckCache checks_{journal::checkKeptGame};
    // The run a resumed game was replayed in: its game draws from its generator.
    std::unique_ptr<replay::ScriptRun> resumedRun_;
};

} // namespace quorvel
