// The main window's journal: every game kept as it is played, the game the last run left in
// play resumed, and the Statistics the kept games give.
#include <windows.h>

#include <algorithm>

#include "app/win32/main_window.h"
#include "app/win32/statistics_text.h"
#include "journal/check.h"
#include "journal/resume.h"
#include "res/resource.h"

namespace quorvel {

namespace {

using Kind = WindowMessage::Kind;

// What one quiet box needs while it is open. journalFailed allocates it and passes it as the
// creation parameter; quietBoxProc keeps the pointer in DWLP_USER and deletes it, with the font,
// at WM_NCDESTROY. If no box comes about, journalFailed deletes it itself.
struct QuietBox {
    std::wstring text;
    HFONT font = nullptr;
};

// Below the window where the work area has room, else above it, else over it: the board
// stays in sight.
void placeBeside(HWND box, HWND owner) {
    RECT own{}, over{};
    GetWindowRect(box, &own);
    GetWindowRect(owner, &over);
    const RECT work = workAreaOf(owner);
    const int width = own.right - own.left, height = own.bottom - own.top;
    // Lined up with the owner's left edge, but pulled in at the right: with a work area of 0 to
    // 1920, a box 400 wide and an owner at 1700, left is 1520. The outer max lets the left edge
    // win when the box is wider than the work area.
    const int left = std::max<int>(work.left, std::min<int>(over.left, work.right - width));
    int top = over.bottom;
    // With the work area ending at 1040, an owner from 100 to 1000 and a box 120 high, 1120 is too
    // low, so top becomes -20; that is above a work area starting at 0, and the box goes over the
    // owner instead.
    if (top + height > work.bottom)
        top = over.top - height;
    if (top < work.top) {
        const RECT placed = placeOver({width, height}, over, work);
        SetWindowPos(box, nullptr, placed.left, placed.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    SetWindowPos(box, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A box that takes nothing from the game: shown without taking the keys, closed by its OK.
INT_PTR CALLBACK quietBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null for messages that come before WM_INITDIALOG has stored the pointer.
    auto* state = reinterpret_cast<QuietBox*>(GetWindowLongPtrW(box, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(box, DWLP_USER, lParam);
        state = reinterpret_cast<QuietBox*>(lParam);
        HWND owner = GetWindow(box, GW_OWNER);
        const unsigned dpi = windowDpi(owner);
        LOGFONTW face = messageFont(dpi);
        state->font = CreateFontIndirectW(&face);
        HDC dc = GetDC(box);
        HGDIOBJ old =
            SelectObject(dc, state->font ? state->font : GetStockObject(DEFAULT_GUI_FONT));
        // The wrapping width is 360 at 96 dpi, so 540 at 144. DT_CALCRECT draws nothing: it
        // changes `text` to the size the wrapped words take, from which the whole box is laid out.
        RECT text{0, 0, MulDiv(360, static_cast<int>(dpi), 96), 0};
        DrawTextW(dc, state->text.c_str(), static_cast<int>(state->text.size()), &text,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        // The font must be out of the device context before that is released, since the box
        // deletes the font later.
        SelectObject(dc, old);
        ReleaseDC(box, dc);
        const int margin = MulDiv(11, static_cast<int>(dpi), 96);
        const int buttonWidth = MulDiv(75, static_cast<int>(dpi), 96);
        const int buttonHeight = std::max<int>(metrics.tmHeight * 7 / 4, 1);
        const int width = std::max<int>(text.right, buttonWidth) + 2 * margin;
        // Three margins: above the text, between text and button, and below the button. A text 32
        // high with a button of 28 and margins of 11 gives 93.
        const int height = text.bottom + buttonHeight + 3 * margin;
        const auto child = [&](const wchar_t* kind, const wchar_t* words, DWORD style, int id,
                               RECT at) {
            HWND made = CreateWindowExW(0, kind, words, WS_CHILD | WS_VISIBLE | style, at.left,
                                        at.top, at.right - at.left, at.bottom - at.top, box,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                                        nullptr);
            if (made)
                SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
        };
        // SS_NOPREFIX matches the DT_NOPREFIX of the measuring, so an ampersand in the reason or a
        // path is shown as it is and takes the width measured.
        child(L"STATIC", state->text.c_str(), SS_NOPREFIX, 0xFFFF,
              {margin, margin, margin + text.right, margin + text.bottom});
        child(L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK,
              {width - margin - buttonWidth, height - margin - buttonHeight, width - margin,
               height - margin});
        // The sizes so far are of the client area; the caption and borders are added here.
        RECT frame{0, 0, width, height};
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(box, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(box, GWL_EXSTYLE)));
        // Sized before placeBeside, which reads the box's own rectangle to see where it fits.
        SetWindowPos(box, HWND_TOP, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOACTIVATE | SWP_NOMOVE);
        placeBeside(box, owner);
        SetWindowTextW(box, L"quorvel");
        return FALSE; // the keys stay with the game
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            DestroyWindow(box);
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(box);
        return TRUE;
    // The last message a window gets, with its children already gone, so neither the state nor the
    // font is in use any more.
    case WM_NCDESTROY:
        if (state) {
            if (state->font)
                DeleteObject(state->font);
            delete state;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

void MainWindow::openJournal(std::optional<std::wstring> dir) {
    journal_.language = host.language;
    journal_.open(std::move(dir));
    // The game in play since the first frame.
    observeGame({Kind::Paint});
}

void CALLBACK MainWindow::writeJournal(HWND window, UINT, UINT_PTR, DWORD) {
    // A window timer repeats until it is killed, so this makes each setting of it write once.
    KillTimer(window, TIMER_JOURNAL);
    if (auto* main = reinterpret_cast<MainWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA)))
        main->journal_.flush();
}

void MainWindow::observeGame(const WindowMessage& message) {
    // Under a replay the player's game waits unseen.
    if (replay_)
        return;
    // Presses and keys are told apart from ticks and paints; what is left, such as Command or
    // WindowHidden, counts as Window.
    const bool press = message.kind == Kind::LeftButton || message.kind == Kind::Key;
    const bool other = message.kind == Kind::Timer || message.kind == Kind::Paint;
    journal_.observe(program, pump, host.calendarSeconds(),
                     press   ? WinJournal::Seen::Press
                     : other ? WinJournal::Seen::Other
                             : WinJournal::Seen::Window);
}

void MainWindow::journalFailed(const std::string& why) {
    // With a box already recorded, a further failure opens no second one.
    if (!host.window || journalBox_)
        return;
    const EmptyDialogTemplate empty;
    auto* state =
        new QuietBox{wideText(TextId::JournalFailed, host.language) + L"\r\n" + wide(why)};
    // Asked before the box is made, because making it can move the activation.
    const bool active = GetActiveWindow() == host.window;
    journalBox_ = CreateDialogIndirectParamW(host.instance, &empty.dialog, host.window,
                                             quietBoxProc, reinterpret_cast<LPARAM>(state));
    if (!journalBox_) {
        delete state;
        return;
    }
    ShowWindow(journalBox_, SW_SHOWNOACTIVATE);
    // The keys stay with the game, also where the system gave the box the activation (as Wine
    // does when the game's thread had no active window of its own).
    if ((active || GetActiveWindow() == journalBox_) && GetActiveWindow() != host.window)
        SetActiveWindow(host.window);
}

void MainWindow::updateJournalItems(HMENU file) {
    const bool open = journal_.available() && !replay_;
    EnableMenuItem(file, IDM_STATISTICS, MF_BYCOMMAND | (open ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(file, IDM_RESUME_GAME,
                   MF_BYCOMMAND | (open && journal_.resumable() ? MF_ENABLED : MF_GRAYED));
}

bool MainWindow::resumeLastGame() {
    if (replay_)
        return false;
    const std::optional<journal::Entry>& left = journal_.resumable();
    std::unique_ptr<replay::ScriptRun> run;
    if (left) {
        // Called while program and pump still hold the game being left; resumeGame puts the other
        // one in their place.
        journal_.beforeLeaving(pump);
        run = journal::resumeGame(program, pump, *left);
    }
    // Nothing to resume and a resume that failed both end here, with resumedRun_ untouched.
    if (!run) {
        tell(TextId::ResumeNothing, {});
        return false;
    }
    // The run held before is let go only now that the new one has succeeded.
    resumedRun_ = std::move(run);
    host.stopSound();
    journal_.resumed(program, pump, host.calendarSeconds());
    pump.requestRepaint();
    InvalidateRect(host.window, nullptr, FALSE);
    updateTitle();
    return true;
}

void MainWindow::showStatistics() {
    // Lives to the end of the method, so the game stays paused while the statistics are gathered
    // and until showText returns.
    const OwnDialog reading(*this);
    // Whatever was written last is in the folder before it is read.
    journal_.flush();
    std::vector<journal::DamagedEntry> unreadable;
    const std::vector<journal::StoredEntry> stored = journal_.readAll(unreadable);
    journal::Statistics stats = journal::statistics(stored, checks_, host.calendarSeconds());
    // Entries that could not even be read go ahead of those statistics() found damaged, so the
    // text reports both from one list.
    stats.damaged.insert(stats.damaged.begin(), unreadable.begin(), unreadable.end());
    host.showText(wideText(TextId::StatsCaption, host.language),
                  wide(statisticsText(stats, host.language, host.calendarSeconds())),
                  wideText(TextId::StatsClose, host.language));
}

} // namespace quorvel
