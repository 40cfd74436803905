// WinMain, the window class, the main window and WndProc: Win32 messages in, handler calls out.
#include <windows.h>

#include "app/handlers.h"
#include "app/win32/win32_host.h"
#include "res/resource.h"

namespace {

char windowTitle[100];
char windowClassName[100];

// The one main window, as the game sees it; holds the instance handle.
quorvel::Win32Host mainWindow;

constexpr DWORD MAIN_WINDOW_STYLE = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX; // 0x00CA0000
constexpr int MAIN_WINDOW_WIDTH = 490;
constexpr int MAIN_WINDOW_HEIGHT = 240;

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace quorvel;
    switch (message) {
    case WM_CREATE:
        mainWindow.window = window;
        return onCreate(mainWindow) ? 0 : -1;
    case WM_DESTROY:
        onDestroy(mainWindow);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC outer = mainWindow.paintDC; // a box opened by a paint runs nested paints
        mainWindow.paintDC = BeginPaint(window, &paint);
        onPaint(mainWindow);
        EndPaint(window, &paint);
        mainWindow.paintDC = outer;
        return 0;
    }
    case WM_COMMAND:
        onCommand(mainWindow, LOWORD(wParam), reinterpret_cast<void*>(lParam), HIWORD(wParam));
        return 0;
    case WM_TIMER:
        onTimer(mainWindow, static_cast<unsigned>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        onLeftButtonDown(mainWindow, false, clickX(static_cast<std::uint32_t>(lParam)),
                         clickY(static_cast<std::uint32_t>(lParam)), static_cast<unsigned>(wParam));
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

void registerWindowClass(HINSTANCE instance) {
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

bool createMainWindow(HINSTANCE instance, int showCommand) {
    // WM_CREATE arrives inside CreateWindowExA and builds the Game with this handle.
    mainWindow.instance = instance;
    HWND window =
        CreateWindowExA(0, windowClassName, windowTitle, MAIN_WINDOW_STYLE, CW_USEDEFAULT, 0,
                        MAIN_WINDOW_WIDTH, MAIN_WINDOW_HEIGHT, nullptr, nullptr, instance, nullptr);
    if (!window)
        return false;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return true;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    LoadStringA(instance, IDS_TITLE, windowTitle, sizeof windowTitle);
    LoadStringA(instance, IDS_CLASS, windowClassName, sizeof windowClassName);
    registerWindowClass(instance);
    if (!createMainWindow(instance, showCommand))
        return 0;
    MSG message{};
    // GetMessageA answers -1 on failure; that ends the loop too rather than spinning.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    quorvel::afterMessageLoop(mainWindow);
    return static_cast<int>(message.wParam);
}
