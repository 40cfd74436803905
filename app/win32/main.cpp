// WinMain, the window class, the main window and WndProc: Win32 messages in, handler calls out.
#include <windows.h>
#include <windowsx.h>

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

constexpr DWORD MAIN_WINDOW_STYLE = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX; // 0x00CA0000
constexpr int MAIN_WINDOW_WIDTH = 490;
constexpr int MAIN_WINDOW_HEIGHT = 240;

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

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MainWindow* main = mainWindowOf(window, message, lParam);
    if (!main)
        return DefWindowProcA(window, message, wParam, lParam);
    quorvel::Win32Host& host = main->host;
    quorvel::Program& program = main->program;
    switch (message) {
    case WM_CREATE:
        return program.onCreate(host) ? 0 : -1;
    case WM_DESTROY:
        program.onDestroy(host);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC outer = host.paintDC; // a box opened by a paint runs nested paints
        host.paintDC = BeginPaint(window, &paint);
        program.onPaint(host);
        EndPaint(window, &paint);
        host.paintDC = outer;
        return 0;
    }
    case WM_COMMAND:
        program.onCommand(host, LOWORD(wParam));
        return 0;
    case WM_TIMER:
        program.onTimer(host);
        return 0;
    case WM_LBUTTONDOWN:
        program.onLeftButtonDown(host, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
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
    HWND window =
        CreateWindowExA(0, windowClassName, windowTitle, MAIN_WINDOW_STYLE, CW_USEDEFAULT, 0,
                        MAIN_WINDOW_WIDTH, MAIN_WINDOW_HEIGHT, nullptr, nullptr, instance, &main);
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
    MSG message{};
    // GetMessageA answers -1 on failure; that ends the loop too rather than spinning.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    mainWindow.program.afterMessageLoop(mainWindow.host);
    return static_cast<int>(message.wParam);
}
