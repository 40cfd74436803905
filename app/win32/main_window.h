// MainWindow: the one top-level window, its class, and WndProc handing each message on.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/win32/journal_store.h"
#include "app/win32/win32_host.h"
#include "journal/check.h"
#include "program/program.h"
#include "program/pump.h"
#include "replay/check.h"
#include "replay/playback.h"
#include "replay/walker.h"

namespace quorvel {

// The main window as the game sees it, the program its messages go to, and the pump between
// them. WinMain owns it; the window holds a pointer to it from WM_CREATE on.
class MainWindow final : private MessageObserver {
  public:
    MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // The class of WndProc, with the icons and the menu of the instance's resources.
    static void registerClass(HINSTANCE instance, const char* className);
    // Creates, shows and updates the window, whose first paint sets up the first game; false
    // when no window was made.
    bool create(HINSTANCE instance, const char* className, const char* title, int showCommand);
    // The messages of the thread until the quit message, then what follows the loop; the
    // quit's code.
    int runMessageLoop();
    // Tells the arguments the program did not take, if any, in a box over the window.
    void tellRefused(const std::vector<std::wstring>& arguments);

    // A replay played back in the window, from a file (Open Replay, the command line) or a
    // script, once it is checked; false when it was refused at once, which is told. The
    // check runs in slices between the window's messages, and a refusal it finds is told
    // when it finds it.
    bool openReplay(const std::wstring& path);
    bool watchReplay(const std::string& script);
    bool replaying() const { return replay_ != nullptr || check_ != nullptr; }
    // Its check is under way: Escape and Stop Replay end it, the game goes on meanwhile.
    bool checkingReplay() const { return check_ != nullptr; }
    // The replay's game time; 0 with none.
    std::int64_t replayTime() const { return replay_ ? replay_->gameTime() : 0; }
    // Called with the replay's program as its playback ends, before it is let go.
    std::function<void(const Program&)> replayEnded;

    Win32Host host;
    Program program;
    Pump pump{program, host};

    // The journal: opened once the first frame is on the screen (in `dir`, or the user's
    // own folder), the games in play of copies that ended since kept, the newest resumable.
    void openJournal(std::optional<std::wstring> dir = std::nullopt);
    WinJournal& journal() { return journal_; }
    // Resume Last Game: the game the last run left in play back where it was, paused; false,
    // told, when there is none.
    bool resumeLastGame();
    void showStatistics();

    // Held while a dialog of the program's own is open over the window: the player's game
    // waits paused until the last one closes.
    class OwnDialog {
      public:
        explicit OwnDialog(MainWindow& main);
        ~OwnDialog();
        OwnDialog(const OwnDialog&) = delete;
        OwnDialog& operator=(const OwnDialog&) = delete;

      private:
        MainWindow& main_;
    };

  private:
    // The window as a replay's stage: its picture and sound, and its own loop for the boxes.
    class ReplayStage final : public replay::Stage {
      public:
        explicit ReplayStage(MainWindow& main) : main_(main) {}
        void present(const Canvas& backBuffer) override;
        void playSound(const SoundClip& clip, SoundMode mode) override;
        void stopSound() override;
        void hold(const std::optional<replay::ShownBox>& box) override;

      private:
        MainWindow& main_;
    };

    static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    // One message through the pump outside WM_PAINT: a repaint it delivers first draws on a
    // device context of its own.
    void deliver(const WindowMessage& message);
    void beforeMessage(const WindowMessage& message) override;
    void afterMessage(const WindowMessage& message) override;
    // The front end's own commands; false for the game's.
    bool command(int id);
    void askForBoard();
    // "quorvel", or with the board while a chosen one is shown.
    void updateTitle();

    // A message while a replay plays: its controls, or what stops it; the player's presses,
    // keys and options wait for its end. True when the message was taken.
    bool replayMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void replayCommand(int id);
    void askToSaveReplay();
    void askToOpenReplay();
    // A slice of the check under way; the playback begins once it has passed.
    void checkSome();
    void advanceReplay();
    void holdReplay(const std::optional<replay::ShownBox>& box);
    void stopReplay();
    // The replay let go; `resume` gives the player's game back its window.
    void endReplay(bool resume);
    // The File menu's replay items as the replay stands.
    void updateReplayItems(HMENU file);
    // A box told over the window: the lead text, then `detail`.
    void tell(TextId lead, const std::wstring& detail);
    std::int64_t now() { return host.clockMs(); }

    // The journal's part of the window: the File menu's items as it stands, its failure told
    // once in a box that leaves the game playing, what each message did to the game in play.
    void updateJournalItems(HMENU file);
    void journalFailed(const std::string& why);
    void observeGame(const WindowMessage& message);
    static void CALLBACK writeJournal(HWND window, UINT, UINT_PTR, DWORD);

    WinJournal journal_;
    // The resumed game draws from its replay's generator while it lives.
    std::unique_ptr<replay::ScriptRun> resumedRun_;
    HWND journalBox_ = nullptr;
    // Each kept game's check, remembered for the run.
    journal::CheckCache checks_{journal::checkKeptGame};

    ReplayStage stage_{*this};
    std::unique_ptr<replay::PlaybackSession> replay_;
    // The replay being checked, and its script, which the check reads.
    std::unique_ptr<std::string> checkedScript_;
    std::unique_ptr<replay::ReplayCheck> check_;
    // Calls into the replay under way, and boxes of it being held, so it is let go only
    // from outside them.
    int replayBusy_ = 0;
    int replayHeld_ = 0;
    bool holdWakes_ = false;
    bool closePending_ = false;
    // What stopped the replay, to be done once it has let go.
    int commandAfterReplay_ = 0;
    std::optional<std::wstring> replayAfterReplay_;

    std::string title_;
    std::string titleShown_;
    int ownDialogs_ = 0;
};

} // namespace quorvel
