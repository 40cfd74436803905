// Win32Host: the Host seam spoken in plain Win32, for the one main window.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "seam/host.h"
#include "texts/texts.h"
#include "view/contrast.h"

namespace quorvel {

// The window's game timer, the one a replay playing back is woken by, and the journal's.
constexpr UINT_PTR TIMER_GAME = 1;
constexpr UINT_PTR TIMER_REPLAY = 2;
// The journal's writes, at the window's next quiet moment.
constexpr UINT_PTR TIMER_JOURNAL = 3;

// GetTickCount's milliseconds (XP has no 64-bit count) carried on past their wrap after 49.7
// days, for a caller that asks at least once in each wrap, as the game does on every tick.
class TickClock {
  public:
    std::int64_t at(DWORD tick);

  private:
    std::int64_t elapsed_ = 0;
    std::optional<DWORD> last_;
};

class Win32Host : public Host {
  public:
    HINSTANCE instance = nullptr;
    HWND window = nullptr;
    // The paint's device context while a WM_PAINT is answered; present draws there.
    HDC paintDC = nullptr;
    // The language of the menu, the name dialog and the How to Play box.
    Language language = Language::Japanese;
    // Device pixels per game pixel, and the game's top-left corner in the client area: the
    // game sees a client area of CLIENT_SIZE, drawn at the largest whole factor that fits and
    // centred, black around it (a maximised window).
    int scale = 1;
    POINT origin{0, 0};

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
    std::string storedName(std::string_view typed) const override;
    std::string shownName(std::string_view stored) const override;

    // The rules and the keys in the player's language, in a dialog of the program's own that
    // fits the work area and scrolls where it must; Return and Escape close it.
    void showHowToPlay();
    // Any such text, read-only, under its caption, with its close button.
    void showText(const std::wstring& caption, const std::wstring& text, const std::wstring& close);
    // High Contrast: the look of the shown picture. The player's choice (Options in the
    // English menu) is kept in quorvel.ini beside the score file; without one it follows
    // the system's high-contrast mode.
    ShownPicture look;
    void chooseLook();
    void setHighContrast(bool on);
    void toggleHighContrast();
    void systemLookChanged();
    // Play Board: a board number, asked for again until it is one; none when cancelled.
    std::optional<std::uint32_t> askBoardNumber();
    // The pause panel's two lines, in the player's language, over the panel the paint has
    // just presented.
    void drawPauseTexts();
    // Sizes the main window so that its client area holds the game at the factor for the DPI,
    // or the largest that fits the work area when that one does not.
    void fitWindow(unsigned dpi);
    // Sets `scale` and `origin` for the client area as it is now; after a change the whole
    // window is drawn again.
    void placeGame();
    // The game pixel under a point of the client area; none in the margin around the game.
    std::optional<Size> gamePoint(int x, int y) const;

    // The window a box opening now belongs to: the topmost open box, or the main window.
    HWND boxOwner() const;

    // Held while a box is open. The box belongs to the window on top when it opens, so only
    // the topmost box takes input; the main window is enabled again when the last one closes.
    // A centred box is moved over the main window as it shows (a message box, which the
    // system would open in the middle of the screen).
    class BoxScope {
      public:
        explicit BoxScope(Win32Host& host, bool centred = false);
        ~BoxScope();
        BoxScope(const BoxScope&) = delete;
        BoxScope& operator=(const BoxScope&) = delete;
        HWND owner() const { return owner_; }

      private:
        static LRESULT CALLBACK catchBox(int code, WPARAM wParam, LPARAM lParam);
        Win32Host& host_;
        HWND owner_;
        std::size_t index_;
        HHOOK hook_;
        BoxScope* outer_;
        bool centred_;
    };

  private:
    // The open boxes, innermost last; null until the box's window exists.
    std::vector<HWND> boxes_;
    TickClock clock_;
};

// UTF-8 as the UTF-16 of the system's W calls, and back.
std::wstring wide(std::string_view utf8);
// Whether the system's high-contrast mode is on.
bool systemHighContrast();
std::string utf8(std::wstring_view wide);
// A text of the table in the language, as UTF-8 and as UTF-16. Looked up in one place: each
// file that reads the table itself carries a copy of all its texts.
std::string textIn(TextId id, Language language);
std::wstring wideText(TextId id, Language language);

// A typed name (UTF-8) as the Windows program stores it: in the code page where every
// character has a code there and the bytes would not read as UTF-8, else in UTF-8; cut to
// 9 bytes on a character boundary of the encoding written.
std::string storedNameIn(std::string_view typed, unsigned codePage);
// A stored name as UTF-8: its bytes where they read as UTF-8, else decoded from the code page.
std::string shownNameIn(std::string_view stored, unsigned codePage);
// Whether the whole of a typed name is kept: the name dialog takes no more than that.
bool nameFitsIn(std::string_view typed, unsigned codePage);

// The window's title, and while a board is shown "title — board N" in the code page, or
// as near as it comes.
std::string windowTitle(std::string_view title, std::optional<std::uint32_t> board,
                        unsigned codePage);

constexpr unsigned STANDARD_DPI = 96;

// The system's font for messages at that DPI, which has the glyphs of the system's language.
LOGFONTW messageFont(unsigned dpi);
// The work area of the window's monitor, the primary one's where the system cannot tell.
RECT workAreaOf(HWND window);
// Where a box of that size opens over a window: centred on it, within the work area.
RECT placeOver(Size box, const RECT& over, const RECT& work);

// The factor for a DPI: the DPI over the standard 96 rounded to the nearest whole number,
// halves up (2 at 144 dpi, where 1 would leave the game small beside the menu), at least 1.
int scaleForDpi(unsigned dpi);
// The game in a client area of that size: the largest whole factor at which it fits (at
// least 1), and where its top-left corner lies when centred.
struct GameView {
    int scale;
    int left;
    int top;
};
GameView gameViewIn(Size client);
// The window's monitor's DPI where the system tells it (Windows 10), the system's otherwise
// (and for no window).
unsigned windowDpi(HWND window);
// The outer size of a window with a one-line menu bar around that client area at that DPI.
Size outerSizeFor(Size client, DWORD style, unsigned dpi);

// Longest prefix of at most `limit` bytes that splits no double-byte character of the
// given ANSI code page.
std::size_t ansiCut(std::string_view text, unsigned codePage, std::size_t limit);

// Removes the names a making of the file at `path` left beside it (`path.new-PID`) when the
// process that made them is gone.
void removeLeftovers(const std::string& path);

// The score file's path for a Windows directory; none when it would not fit MAX_PATH.
std::optional<std::string> scoreFilePath(std::string_view windowsDirectory);

// CreateFileA for reading and writing, without sharing (ReadOnly: for reading, shared with
// readers). A sharing violation is retried for up to `waitMs`; no file, with the reason,
// when it lasts longer, when the file cannot be opened, or when it is not a disk file.
// CreateNew makes the file only where there is none: it is written under a name of its own
// beside `path` and moved there, complete, at the flush, unless one has appeared meanwhile.
OpenedFile openExclusive(const std::string& path, FileOpen how, DWORD waitMs = SCORE_FILE_WAIT_MS);

} // namespace quorvel
