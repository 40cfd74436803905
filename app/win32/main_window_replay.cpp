// The main window's replays: saved and opened through the File menu, played back in the
// window through the replay layer's session, stopped, sped up and played to their end.
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "app/win32/main_window.h"
#include "app/win32/replay_file.h"
#include "res/resource.h"

namespace quorvel {

namespace {

using Kind = WindowMessage::Kind;

constexpr UINT REPLAY_CONTROLS[] = {IDM_STOP_REPLAY,    IDM_REPLAY_TO_END,  IDM_REPLAY_SKIP,
                                    IDM_REPLAY_SPEED_1, IDM_REPLAY_SPEED_2, IDM_REPLAY_SPEED_4};

// A box of the replay's game, shown as it was in play for as long as it was open: over the
// window, taking no input, so that the player's controls stay at hand.
class ShownBoxWindow {
  public:
    ShownBoxWindow(HWND over, const replay::ShownBox& box) {
        const std::wstring text = wide(box.text);
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = offsetof(NONCLIENTMETRICSW, lfMessageFont) + sizeof(LOGFONTW);
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
            font_ = CreateFontIndirectW(&metrics.lfMessageFont);
        RECT textBox{0, 0, 400, 0};
        HDC screen = GetDC(nullptr);
        HGDIOBJ old = font_ ? SelectObject(screen, font_) : nullptr;
        DrawTextW(screen, text.c_str(), static_cast<int>(text.size()), &textBox,
                  DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
        if (old)
            SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
        constexpr int MARGIN = 16, BUTTON_WIDTH = 75, BUTTON_HEIGHT = 23;
        const bool yesNo = box.buttons == BoxButtons::YesNo;
        const int buttons = yesNo ? 2 : 1;
        const int inner = std::max<int>(textBox.right, buttons * (BUTTON_WIDTH + 8));
        RECT frame{0, 0, inner + 2 * MARGIN, textBox.bottom + 3 * MARGIN + BUTTON_HEIGHT};
        constexpr DWORD STYLE = WS_POPUP | WS_CAPTION | WS_DISABLED;
        AdjustWindowRectEx(&frame, STYLE, FALSE, WS_EX_DLGMODALFRAME);
        RECT outer{};
        GetWindowRect(over, &outer);
        const int width = frame.right - frame.left, height = frame.bottom - frame.top;
        // The dialogs' own class: their face and frame, and no text of its own drawn.
        window_ = CreateWindowExW(WS_EX_DLGMODALFRAME, L"#32770", wide(box.caption).c_str(), STYLE,
                                  (outer.left + outer.right - width) / 2,
                                  (outer.top + outer.bottom - height) / 2, width, height, over,
                                  nullptr, nullptr, nullptr);
        if (!window_)
            return;
        HWND label = CreateWindowExW(
            0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_NOPREFIX, MARGIN, MARGIN,
            textBox.right, textBox.bottom, window_, nullptr, nullptr, nullptr);
        SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        const wchar_t* names[2] = {yesNo ? L"&Yes" : L"OK", L"&No"};
        int x = (inner + 2 * MARGIN - buttons * (BUTTON_WIDTH + 8) + 8) / 2;
        for (int k = 0; k < buttons; ++k, x += BUTTON_WIDTH + 8) {
            const bool answer = (box.answer == BoxAnswer::No) == (k == 1);
            HWND button =
                CreateWindowExW(0, L"BUTTON", names[k],
                                WS_CHILD | WS_VISIBLE | (answer ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                                x, textBox.bottom + 2 * MARGIN, BUTTON_WIDTH, BUTTON_HEIGHT,
                                window_, nullptr, nullptr, nullptr);
            SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        }
        SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    ~ShownBoxWindow() {
        if (window_)
            DestroyWindow(window_);
        if (font_)
            DeleteObject(font_);
    }
    ShownBoxWindow(const ShownBoxWindow&) = delete;
    ShownBoxWindow& operator=(const ShownBoxWindow&) = delete;

  private:
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
};

} // namespace

void MainWindow::ReplayStage::present(const Canvas& backBuffer) {
    main_.host.present(backBuffer);
}

void MainWindow::ReplayStage::playSound(const SoundClip& clip, SoundMode mode) {
    // Played to its end, a clip would hold the window still: the replay keeps its own time.
    main_.host.playSound(clip, mode == SoundMode::Sync ? SoundMode::Once : mode);
}

void MainWindow::ReplayStage::stopSound() {
    main_.host.stopSound();
}

void MainWindow::ReplayStage::hold(const std::optional<replay::ShownBox>& box) {
    main_.holdReplay(box);
}

void MainWindow::tell(TextId lead, const std::wstring& detail) {
    std::wstring told = wideText(lead, host.language);
    if (!detail.empty())
        told += L"\r\n" + detail;
    const OwnDialog telling(*this);
    const Win32Host::BoxScope open(host, true);
    MessageBoxW(open.owner(), told.c_str(), L"quorvel", MB_OK | MB_ICONEXCLAMATION);
}

void MainWindow::askToSaveReplay() {
    // The game as it stood when Save Replay was chosen, before the dialog paused it.
    const std::string script = pump.replayScript();
    const OwnDialog asking(*this);
    if (script.empty()) {
        tell(TextId::ReplayNothingToSave, {});
        return;
    }
    const std::optional<std::uint32_t> board = program.boardInPlay();
    const std::string name =
        board ? "quorvel-board-" + std::to_string(*board) + ".txt" : "quorvel-replay.txt";
    const Win32Host::BoxScope open(host);
    const std::optional<std::wstring> path =
        askReplayToSave(open.owner(), host.language, wide(name));
    if (!path)
        return;
    if (const std::optional<std::wstring> error = writeReplayFile(*path, script))
        tell(TextId::ReplaySaveFailed, *path + L": " + *error);
}

void MainWindow::askToOpenReplay() {
    std::optional<std::wstring> path;
    {
        const OwnDialog asking(*this);
        const Win32Host::BoxScope open(host);
        path = askReplayToOpen(open.owner(), host.language);
    }
    if (!path)
        return;
    // Another replay takes the place of the one playing, once it has let go.
    if (replay_) {
        replayAfterReplay_ = std::move(path);
        stopReplay();
        return;
    }
    openReplay(*path);
}

bool MainWindow::openReplay(const std::wstring& path) {
    std::string script;
    if (const std::optional<std::wstring> error = readReplayFile(path, script, host.language)) {
        tell(TextId::ReplayOpenFailed, path + L": " + *error);
        return false;
    }
    return watchReplay(script);
}

bool MainWindow::watchReplay(const std::string& script) {
    if (replaying())
        return false;
    checkedScript_ = std::make_unique<std::string>(script);
    check_ = std::make_unique<replay::ReplayCheck>(*checkedScript_);
    // Checked from the message loop, a slice at a time, so that the window stays at hand.
    SetTimer(host.window, TIMER_REPLAY, 0, nullptr);
    return true;
}

void MainWindow::checkSome() {
    // About a frame's worth at a time.
    constexpr DWORD SLICE_MS = 15;
    constexpr int LINES = 256;
    const DWORD start = GetTickCount();
    while (!check_->checkSome(LINES))
        if (GetTickCount() - start >= SLICE_MS) {
            SetTimer(host.window, TIMER_REPLAY, 0, nullptr);
            return;
        }
    const std::optional<replay::ScriptError> refused = check_->error();
    check_.reset();
    const std::unique_ptr<std::string> script = std::move(checkedScript_);
    if (!refused) {
        replay_ = replay::PlaybackSession::openChecked(*script, stage_);
        // The player's game waits, paused as if hidden, while the replay has the window.
        deliver({Kind::WindowHidden, 0, 0, 1});
        // Minimised, the replay waits too until the window is shown again.
        replay_->setPaused(IsIconic(host.window) != FALSE, now());
        InvalidateRect(host.window, nullptr, FALSE);
        advanceReplay();
        return;
    }
    {
        const replay::ScriptError& error = *refused;
        std::string lead = textIn(TextId::ReplayRefused, host.language);
        lead.replace(lead.find("%1"), 2, std::to_string(error.line));
        const OwnDialog telling(*this);
        const Win32Host::BoxScope open(host, true);
        MessageBoxW(open.owner(), (wide(lead) + L"\r\n" + wide(error.reason)).c_str(), L"quorvel",
                    MB_OK | MB_ICONEXCLAMATION);
    }
}

void MainWindow::advanceReplay() {
    // Under a held box the hold's own loop advances the replay.
    if (!replay_ || replayHeld_ > 0)
        return;
    ++replayBusy_;
    const std::optional<int> wait = replay_->advance(now());
    --replayBusy_;
    updateTitle();
    if (replayBusy_ > 0)
        return;
    if (wait && !closePending_)
        SetTimer(host.window, TIMER_REPLAY, static_cast<UINT>(*wait), nullptr);
    else if (!wait || closePending_)
        endReplay(!closePending_);
    if (std::exchange(closePending_, false))
        DestroyWindow(host.window);
}

void MainWindow::holdReplay(const std::optional<replay::ShownBox>& box) {
    ++replayHeld_;
    KillTimer(host.window, TIMER_REPLAY);
    std::optional<ShownBoxWindow> shown;
    if (box)
        shown.emplace(host.window, *box);
    // The window's own loop: each tick of the replay's timer goes on with the replay, and a
    // stop wakes it at once.
    for (std::optional<int> wait = replay_->advance(now()); wait; wait = replay_->advance(now())) {
        updateTitle();
        holdWakes_ = false;
        SetTimer(host.window, TIMER_REPLAY, static_cast<UINT>(*wait), nullptr);
        MSG message{};
        while (!holdWakes_) {
            const BOOL got = GetMessageA(&message, nullptr, 0, 0);
            if (got <= 0) {
                // The quit goes on to the loop that waits for it.
                PostQuitMessage(static_cast<int>(message.wParam));
                replay_->stop();
                break;
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    KillTimer(host.window, TIMER_REPLAY);
    --replayHeld_;
}

void MainWindow::stopReplay() {
    if (!replay_)
        return;
    replay_->stop();
    // Inside a held box the loops unwind first; the outermost one lets the replay go.
    holdWakes_ = true;
    if (replayHeld_ == 0 && replayBusy_ == 0)
        advanceReplay();
}

void MainWindow::endReplay(bool resume) {
    KillTimer(host.window, TIMER_REPLAY);
    if (replayEnded)
        replayEnded(replay_->program());
    replay_.reset();
    // A flow's sound loops: it ends with the replay, and the player's game starts its own.
    host.stopSound();
    updateTitle();
    if (!resume)
        return;
    // The player's own game again, as it was left.
    deliver({Kind::WindowHidden, 0, 0, IsIconic(host.window) ? 1 : 0});
    pump.requestRepaint();
    InvalidateRect(host.window, nullptr, FALSE);
    if (std::optional<std::wstring> next = std::exchange(replayAfterReplay_, std::nullopt)) {
        openReplay(*next);
        return;
    }
    const int id = std::exchange(commandAfterReplay_, 0);
    if (id == IDM_TODAYS_BOARD || id == IDM_PLAY_BOARD)
        command(id);
    else if (id != 0)
        deliver({Kind::Command, 0, 0, id});
}

void MainWindow::replayCommand(int id) {
    // To the end, skip and the speeds are the session's own.
    if (replay_->control(id, now())) {
        // At once, where no box of the replay is being held (whose loop goes on by itself).
        holdWakes_ = true;
        if (replayHeld_ == 0 && replayBusy_ == 0)
            advanceReplay();
        return;
    }
    switch (id) {
    case IDM_STOP_REPLAY:
        stopReplay();
        return;
    case IDM_NEW:
    case IDM_HIGHSCORE:
    case IDM_PLAY_BOARD:
    case IDM_TODAYS_BOARD:
    case IDM_QUIT:
        // The replay stops, and the command is the player's game's.
        commandAfterReplay_ = id;
        stopReplay();
        return;
    case IDM_OPEN_REPLAY:
        askToOpenReplay();
        return;
    case IDM_SAVE_REPLAY:
        askToSaveReplay();
        return;
    default:
        // The player's options and the rest wait for the player's game.
        return;
    }
}

bool MainWindow::replayMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (check_) {
        const bool stop = (message == WM_KEYDOWN && wParam == VK_ESCAPE) ||
                          (message == WM_COMMAND && LOWORD(wParam) == IDM_STOP_REPLAY);
        if (stop) {
            KillTimer(host.window, TIMER_REPLAY);
            check_.reset();
            checkedScript_.reset();
            return true;
        }
        if (message == WM_TIMER && wParam == TIMER_REPLAY) {
            KillTimer(host.window, TIMER_REPLAY);
            checkSome();
            return true;
        }
    }
    if (!replay_)
        return false;
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(host.window, &paint);
        const Game* game = replay_->program().game.get();
        if (game && game->backBuffer) {
            HDC outer = std::exchange(host.paintDC, paint.hdc);
            host.present(*game->backBuffer);
            host.paintDC = outer;
        }
        EndPaint(host.window, &paint);
        return true;
    }
    case WM_TIMER:
        if (wParam == TIMER_REPLAY) {
            KillTimer(host.window, TIMER_REPLAY);
            holdWakes_ = true;
            advanceReplay();
        }
        // The player's game is paused under the replay: a tick left over is none.
        return true;
    case WM_COMMAND:
        // How to Play and the look are the window's, whatever plays in it.
        if (LOWORD(wParam) == IDM_HOW_TO_PLAY || LOWORD(wParam) == IDM_HIGH_CONTRAST)
            return false;
        replayCommand(LOWORD(wParam));
        return true;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
            stopReplay();
        return true;
    case WM_LBUTTONDOWN:
        return true;
    case WM_SIZE:
        host.placeGame();
        // The player's game stays paused under the replay; its end looks at the window again.
        if (wParam == SIZE_MINIMIZED || wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED) {
            replay_->setPaused(wParam == SIZE_MINIMIZED, now());
            holdWakes_ = true;
            if (replayHeld_ == 0 && replayBusy_ == 0)
                advanceReplay();
        }
        return true;
    case WM_CLOSE:
        // The replay goes first, once nothing of it is running.
        if (replayHeld_ > 0 || replayBusy_ > 0) {
            closePending_ = true;
            replay_->stop();
            holdWakes_ = true;
            return true;
        }
        endReplay(false);
        return false;
    default:
        (void)lParam;
        return false;
    }
}

void MainWindow::updateReplayItems(HMENU file) {
    for (const UINT id : REPLAY_CONTROLS)
        EnableMenuItem(file, id, MF_BYCOMMAND | (replay_ ? MF_ENABLED : MF_GRAYED));
    // A check under way can be stopped too.
    if (check_)
        EnableMenuItem(file, IDM_STOP_REPLAY, MF_BYCOMMAND | MF_ENABLED);
    if (!replay_)
        return;
    if (!replay_->canSkip(now()))
        EnableMenuItem(file, IDM_REPLAY_SKIP, MF_BYCOMMAND | MF_GRAYED);
    const int speed = replay_->speed();
    CheckMenuRadioItem(file, IDM_REPLAY_SPEED_1, IDM_REPLAY_SPEED_4,
                       speed == 4   ? IDM_REPLAY_SPEED_4
                       : speed == 2 ? IDM_REPLAY_SPEED_2
                                    : IDM_REPLAY_SPEED_1,
                       MF_BYCOMMAND);
}

} // namespace quorvel
