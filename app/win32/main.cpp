// WinMain, the window class, the main window and WndProc: Win32 messages in, handler calls out.
#include <windows.h>
#include <windowsx.h>

#include "app/win32/game_keys.h"
#include "app/win32/language.h"
#include "app/win32/win32_host.h"
#include "program/program.h"
#include "res/resource.h"

namespace {

// The main window as the game sees it, and the program its messages go to. WinMain owns it;
// the window holds a pointer to it from WM_CREATE on, and no message comes after WinMain.
struct MainWindow {
    quorvel::Win32Host host;
    quorvel::Program program;
};

// The frame stays fixed; maximised, the game grows by whole factors in it.
constexpr DWORD MAIN_WINDOW_STYLE = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// Windows 8.1 and later: the window moved to a monitor of another DPI.
constexpr UINT WM_DPICHANGED_MESSAGE = 0x02E0;

MainWindow* mainWindowOf(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_CREATE) {
        auto* main =
            static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(main));
        main->host.window = window;
        return main;
    }
    return reinterpret_cast<MainWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

LRESULT handleMessage(MainWindow& main, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    quorvel::Win32Host& host = main.host;
    quorvel::Program& program = main.program;
    switch (message) {
    case WM_CREATE:
        host.fitWindow(quorvel::windowDpi(window)); // before the game measures the client area
        return program.onCreate(host) ? 0 : -1;
    case WM_DESTROY:
        program.onDestroy(host);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC outer = host.paintDC; // a box opened by a paint runs nested paints
        host.paintDC = BeginPaint(window, &paint);
        program.onPaint(host);
        if (program.paused())
            host.drawPauseTexts();
        EndPaint(window, &paint);
        host.paintDC = outer;
        return 0;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDM_HOW_TO_PLAY) {
            const quorvel::DialogPause pause(program, host);
            host.showHowToPlay();
        } else
            program.onCommand(host, LOWORD(wParam));
        return 0;
    case WM_TIMER:
        program.onTimer(host);
        return 0;
    case WM_LBUTTONDOWN:
        if (const auto at = host.gamePoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))
            program.onLeftButtonDown(host, at->width, at->height);
        return 0;
    case WM_KEYDOWN:
        if (const auto key = quorvel::gameKey(wParam, lParam, GetKeyState(VK_CONTROL) < 0)) {
            program.onKey(host, *key);
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_SIZE:
        host.placeGame();
        if (wParam == SIZE_MINIMIZED || wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED)
            program.onWindowHidden(host, wParam == SIZE_MINIMIZED);
        return 0;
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

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MainWindow* main = mainWindowOf(window, message, lParam);
    if (!main)
        return DefWindowProcA(window, message, wParam, lParam);
    const bool wasPaused = main->program.paused();
    const LRESULT result = handleMessage(*main, window, message, wParam, lParam);
    // The panel's texts come and go with the pause, over the whole view.
    if (main->program.paused() != wasPaused && message != WM_DESTROY)
        InvalidateRect(window, nullptr, FALSE);
    return result;
}

void registerWindowClass(HINSTANCE instance, const char* windowClassName) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = WndProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_MAIN));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszMenuName = MAKEINTRESOURCEA(IDR_MAINMENU);
    windowClass.lpszClassName = windowClassName;
    windowClass.hIconSm = LoadIconA(instance, MAKEINTRESOURCEA(IDI_SMALL));
    RegisterClassExA(&windowClass);
}

bool createMainWindow(MainWindow& main, HINSTANCE instance, const char* windowClassName,
                      const char* windowTitle, int showCommand) {
    // WM_CREATE arrives inside CreateWindowExA and builds the Game with this handle.
    main.host.instance = instance;
    main.host.language = quorvel::windowsLanguage();
    // The menu in the player's language takes the place of the class's.
    HMENU menu = quorvel::loadMainMenu(instance, main.host.language);
    // Sized for the system's DPI; WM_CREATE fits it to its monitor's before the game looks.
    const unsigned dpi = quorvel::windowDpi(nullptr);
    const int scale = quorvel::scaleForDpi(dpi);
    const quorvel::Size outer = quorvel::outerSizeFor(
        {quorvel::CLIENT_SIZE.width * scale, quorvel::CLIENT_SIZE.height * scale},
        MAIN_WINDOW_STYLE, dpi);
    HWND window = CreateWindowExA(0, windowClassName, windowTitle, MAIN_WINDOW_STYLE, CW_USEDEFAULT,
                                  0, outer.width, outer.height, nullptr, menu, instance, &main);
    if (!window)
        return false;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return true;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    char windowTitle[100];
    char windowClassName[100];
    LoadStringA(instance, IDS_TITLE, windowTitle, sizeof windowTitle);
    LoadStringA(instance, IDS_CLASS, windowClassName, sizeof windowClassName);
    registerWindowClass(instance, windowClassName);
    MainWindow mainWindow;
    if (!createMainWindow(mainWindow, instance, windowClassName, windowTitle, showCommand))
        return 0;
    HACCEL keys = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDA_MAIN));
    MSG message{};
    // GetMessageA answers -1 on failure; that ends the loop too rather than spinning.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (keys && TranslateAcceleratorA(mainWindow.host.window, keys, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    mainWindow.program.afterMessageLoop(mainWindow.host);
    return static_cast<int>(message.wParam);
}
