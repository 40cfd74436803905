// The main window: Win32 messages in, the pump's messages out, one message a line.
#include "app/win32/main_window.h"

#include <windowsx.h>

#include <utility>

#include "app/win32/game_keys.h"
#include "app/win32/language.h"
#include "res/resource.h"

namespace quorvel {

namespace {

using Kind = WindowMessage::Kind;

// The frame stays fixed; maximised, the game grows by whole factors in it.
constexpr DWORD MAIN_WINDOW_STYLE = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// Windows 8.1 and later: the window moved to a monitor of another DPI.
constexpr UINT WM_DPICHANGED_MESSAGE = 0x02E0;

} // namespace

MainWindow::MainWindow()
    : journal_([this](const std::string& why) { journalFailed(why); },
               [this] {
                   if (host.window)
                       SetTimer(host.window, TIMER_JOURNAL, USER_TIMER_MINIMUM, writeJournal);
               }) {
    pump.setObserver(this);
}

void MainWindow::registerClass(HINSTANCE instance, const char* className) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = WndProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_MAIN));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszMenuName = MAKEINTRESOURCEA(IDR_MAINMENU);
    windowClass.lpszClassName = className;
    windowClass.hIconSm = LoadIconA(instance, MAKEINTRESOURCEA(IDI_SMALL));
    RegisterClassExA(&windowClass);
}

bool MainWindow::create(HINSTANCE instance, const char* className, const char* title,
                        int showCommand) {
    // WM_CREATE arrives inside CreateWindowExA and builds the Game with this handle.
    host.instance = instance;
    host.language = windowsLanguage();
    // The menu in the player's language takes the place of the class's.
    HMENU menu = loadMainMenu(instance, host.language);
    // Sized for the system's DPI; WM_CREATE fits it to its monitor's before the game looks.
    const unsigned dpi = windowDpi(nullptr);
    const int scale = scaleForDpi(dpi);
    const Size outer = outerSizeFor({CLIENT_SIZE.width * scale, CLIENT_SIZE.height * scale},
                                    MAIN_WINDOW_STYLE, dpi);
    title_ = titleShown_ = title;
    HWND window = CreateWindowExA(0, className, title, MAIN_WINDOW_STYLE, CW_USEDEFAULT, 0,
                                  outer.width, outer.height, nullptr, menu, instance, this);
    if (!window)
        return false;
    ShowWindow(window, showCommand);
    // Its WM_PAINT is the first paint, which sets up the first game.
    UpdateWindow(window);
    return true;
}

int MainWindow::runMessageLoop() {
    HACCEL keys = LoadAcceleratorsA(host.instance, MAKEINTRESOURCEA(IDA_MAIN));
    MSG message{};
    // GetMessageA answers -1 on failure; that ends the loop too rather than spinning.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (keys && TranslateAcceleratorA(host.window, keys, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    pump.afterLoop();
    journal_.flush();
    return static_cast<int>(message.wParam);
}

void MainWindow::tellRefused(const std::vector<std::wstring>& arguments) {
    if (arguments.empty())
        return;
    std::wstring told = wideText(TextId::ArgumentsRefused, host.language);
    bool board = false;
    for (const std::wstring& argument : arguments) {
        told += L"\r\n" + argument;
        board = board || argument.rfind(L"--board", 0) == 0;
    }
    if (board)
        told += L"\r\n\r\n" + wideText(TextId::BoardRefused, host.language);
    const OwnDialog telling(*this);
    const Win32Host::BoxScope open(host, true);
    MessageBoxW(open.owner(), told.c_str(), L"quorvel", MB_OK | MB_ICONEXCLAMATION);
}

LRESULT CALLBACK MainWindow::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        auto* main =
            static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(main));
        main->host.window = window;
    }
    auto* main = reinterpret_cast<MainWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!main)
        return DefWindowProcA(window, message, wParam, lParam);
    const bool wasPaused = main->program.paused();
    const LRESULT result = main->handle(message, wParam, lParam);
    // The panel's texts come and go with the pause, over the whole view.
    if (main->program.paused() != wasPaused && message != WM_DESTROY)
        InvalidateRect(window, nullptr, FALSE);
    if (message != WM_DESTROY)
        main->updateTitle();
    return result;
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = host.window;
    if (replayMessage(message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_CREATE:
        host.fitWindow(windowDpi(window)); // before the game measures the client area
        host.chooseLook();
        pump.create(); // the program never refuses its window
        return 0;
    case WM_DESTROY:
        // The game in play as it is now, for Resume Last Game at the next start.
        journal_.observe(program, pump, host.calendarSeconds(), WinJournal::Seen::Window);
        KillTimer(window, TIMER_JOURNAL);
        journal_.flush();
        pump.destroy();
        return 0;
    case WM_PAINT:
        paint();
        return 0;
    case WM_COMMAND:
        if (!command(LOWORD(wParam)))
            deliver({Kind::Command, 0, 0, LOWORD(wParam)});
        return 0;
    case WM_TIMER:
        if (wParam == TIMER_GAME)
            deliver({Kind::Timer});
        return 0;
    case WM_LBUTTONDOWN:
        if (const auto at = host.gamePoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))
            deliver({Kind::LeftButton, at->width, at->height});
        return 0;
    case WM_KEYDOWN:
        if (const auto key = gameKey(wParam, lParam, GetKeyState(VK_CONTROL) < 0)) {
            WindowMessage pressed{Kind::Key};
            pressed.key = *key;
            deliver(pressed);
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_SIZE:
        host.placeGame();
        if (wParam == SIZE_MINIMIZED || wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED)
            deliver({Kind::WindowHidden, 0, 0, wParam == SIZE_MINIMIZED ? 1 : 0});
        return 0;
    case WM_INITMENUPOPUP:
        updateReplayItems(reinterpret_cast<HMENU>(wParam));
        updateJournalItems(reinterpret_cast<HMENU>(wParam));
        return 0;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETHIGHCONTRAST)
            host.systemLookChanged();
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_DPICHANGED_MESSAGE: {
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        if (IsZoomed(window)) { // maximised: the whole suggested rectangle, the game in it
            SetWindowPos(window, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            host.placeGame();
            return 0;
        }
        SetWindowPos(window, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        host.fitWindow(HIWORD(wParam));
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    }
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

bool MainWindow::command(int id) {
    switch (id) {
    case IDM_HOW_TO_PLAY: {
        const OwnDialog reading(*this);
        host.showHowToPlay();
        return true;
    }
    case IDM_PLAY_BOARD:
        askForBoard();
        return true;
    case IDM_TODAYS_BOARD:
        deliver({Kind::TodaysBoard});
        return true;
    case IDM_SAVE_REPLAY:
        askToSaveReplay();
        return true;
    case IDM_OPEN_REPLAY:
        askToOpenReplay();
        return true;
    case IDM_STOP_REPLAY:
    case IDM_REPLAY_TO_END:
    case IDM_REPLAY_SKIP:
    case IDM_REPLAY_SPEED_1:
    case IDM_REPLAY_SPEED_2:
    case IDM_REPLAY_SPEED_4:
        return true; // with no replay playing, nothing to control
    case IDM_HIGH_CONTRAST:
        host.toggleHighContrast();
        return true;
    case IDM_STATISTICS:
        showStatistics();
        return true;
    case IDM_RESUME_GAME:
        resumeLastGame();
        return true;
    default:
        return false;
    }
}

void MainWindow::askForBoard() {
    std::optional<std::uint32_t> board;
    {
        const OwnDialog asking(*this);
        board = host.askBoardNumber();
    }
    // The new game starts once the old one has gone on, so nothing of the pause is left.
    if (board) {
        WindowMessage play{Kind::PlayBoard};
        play.board = *board;
        deliver(play);
    }
}

MainWindow::OwnDialog::OwnDialog(MainWindow& main) : main_(main) {
    // Only the first to open and the last to close: dialogs opened from dialogs nest.
    if (main_.ownDialogs_++ == 0)
        main_.deliver({Kind::DialogShown, 0, 0, 1});
}

MainWindow::OwnDialog::~OwnDialog() {
    if (--main_.ownDialogs_ == 0)
        main_.deliver({Kind::DialogShown, 0, 0, 0});
}

void MainWindow::updateTitle() {
    // A replay's board is always a chosen one: the replay chose it.
    const std::optional<std::uint32_t> board =
        replay_ ? replay_->program().boardInPlay() : program.chosenBoard();
    const std::string shown = windowTitle(title_, board, GetACP());
    if (shown != titleShown_ && SetWindowTextA(host.window, shown.c_str()))
        titleShown_ = shown;
}

void MainWindow::paint() {
    PAINTSTRUCT paint;
    HDC outer = host.paintDC; // a box opened by a paint runs nested paints
    host.paintDC = BeginPaint(host.window, &paint);
    pump.deliver({Kind::Paint});
    EndPaint(host.window, &paint);
    host.paintDC = outer;
    // A game ends in a paint, its boxes and all.
    observeGame({Kind::Paint});
}

void MainWindow::deliver(const WindowMessage& message) {
    // A paint's device context is clipped to what needed painting when it began; the pump's
    // own repaints draw the whole game.
    HDC outer = std::exchange(host.paintDC, nullptr);
    if (message.kind == Kind::Command || message.kind == Kind::PlayBoard ||
        message.kind == Kind::TodaysBoard)
        journal_.beforeLeaving(pump); // the message may end the game in play
    pump.deliver(message);
    host.paintDC = outer;
    observeGame(message);
}

void MainWindow::beforeMessage(const WindowMessage& message) {
    // The pump paints before or after a message, as the simulator orders them. Such a paint
    // draws the whole game, so what Windows would ask to be painted is done from here on, as
    // BeginPaint takes it: a box the paint opens gets no second paint for it.
    if (message.kind == Kind::Paint && host.window && !host.paintDC) {
        const RECT game{host.origin.x, host.origin.y,
                        host.origin.x + CLIENT_SIZE.width * host.scale,
                        host.origin.y + CLIENT_SIZE.height * host.scale};
        ValidateRect(host.window, &game);
    }
}

void MainWindow::afterMessage(const WindowMessage& message) {
    if (message.kind != Kind::Paint || !host.window || !program.paused())
        return;
    if (host.paintDC) {
        host.drawPauseTexts();
        return;
    }
    host.paintDC = GetDC(host.window);
    host.drawPauseTexts();
    ReleaseDC(host.window, std::exchange(host.paintDC, nullptr));
}

} // namespace quorvel
