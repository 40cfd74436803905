// The main window's size from its client area, and the whole factor the game is drawn at.
//
// The DPI calls came after Windows XP, so they are looked up at run time.
#include <windows.h>

#include <algorithm>

#include "app/win32/win32_host.h"

namespace quorvel {

namespace {

constexpr unsigned STANDARD_DPI = 96;

template <typename Function> Function userFunction(const char* name) {
    HMODULE user = GetModuleHandleA("user32.dll");
    return user ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user, name)))
                : nullptr;
}

} // namespace

unsigned windowDpi(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = userFunction<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow)
        if (const UINT dpi = getDpiForWindow(window))
            return dpi;
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<unsigned>(dpi) : STANDARD_DPI;
}

int scaleForDpi(unsigned dpi) {
    return std::max(1, static_cast<int>(dpi / STANDARD_DPI));
}

Size outerSizeFor(Size client, DWORD style, unsigned dpi) {
    using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = userFunction<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    RECT rect{0, 0, client.width, client.height};
    if (!adjustForDpi || !adjustForDpi(&rect, style, TRUE, 0, dpi))
        AdjustWindowRectEx(&rect, style, TRUE, 0);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void Win32Host::fitWindow(unsigned dpi) {
    scale = scaleForDpi(dpi);
    const Size wanted{CLIENT_SIZE.width * scale, CLIENT_SIZE.height * scale};
    // Whatever the metrics, the frame is what the window has beyond its client area.
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    const int width = outer.right - outer.left + wanted.width - client.right;
    const int height = outer.bottom - outer.top + wanted.height - client.bottom;
    if (client.right != wanted.width || client.bottom != wanted.height)
        SetWindowPos(window, nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace quorvel
