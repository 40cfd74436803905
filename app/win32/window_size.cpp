// The main window's size from its client area, and the whole factor the game is drawn at.
//
// The DPI calls came after Windows XP, so they are looked up at run time.
#include <windows.h>

#include <algorithm>
#include <cstddef>

#include "app/win32/win32_host.h"

namespace quorvel {

namespace {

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
    return std::max(1, static_cast<int>((dpi + STANDARD_DPI / 2) / STANDARD_DPI));
}

GameView gameViewIn(Size client) {
    const int scale =
        std::max(1, std::min(client.width / CLIENT_SIZE.width, client.height / CLIENT_SIZE.height));
    return {scale, std::max(0, (client.width - CLIENT_SIZE.width * scale) / 2),
            std::max(0, (client.height - CLIENT_SIZE.height * scale) / 2)};
}

Size outerSizeFor(Size client, DWORD style, unsigned dpi) {
    using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = userFunction<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    RECT rect{0, 0, client.width, client.height};
    if (!adjustForDpi || !adjustForDpi(&rect, style, TRUE, 0, dpi))
        AdjustWindowRectEx(&rect, style, TRUE, 0);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

LOGFONTW messageFont(unsigned dpi) {
    // XP knows the structure without the padded border width that Vista added; the call for
    // a DPI (Windows 10) wants it with that width.
    struct {
        NONCLIENTMETRICSW metrics;
        int room;
    } asked{};
    constexpr UINT XP_SIZE = offsetof(NONCLIENTMETRICSW, lfMessageFont) + sizeof(LOGFONTW);
    using ForDpiFunction = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
    static const auto forDpi = userFunction<ForDpiFunction>("SystemParametersInfoForDpi");
    asked.metrics.cbSize = XP_SIZE + sizeof(int);
    if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, asked.metrics.cbSize, &asked, 0, dpi))
        return asked.metrics.lfMessageFont;
    asked.metrics.cbSize = XP_SIZE;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, XP_SIZE, &asked, 0))
        return LOGFONTW{};
    return asked.metrics.lfMessageFont;
}

RECT workAreaOf(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info))
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &info.rcWork, 0);
    return info.rcWork;
}

RECT placeOver(Size box, const RECT& over, const RECT& work) {
    // Centred on the window, then moved as little as it takes to lie wholly on the work area
    // (its top-left corner first, should it be larger).
    int left = over.left + (over.right - over.left - box.width) / 2;
    int top = over.top + (over.bottom - over.top - box.height) / 2;
    left = std::max(std::min(left, static_cast<int>(work.right) - box.width),
                    static_cast<int>(work.left));
    top = std::max(std::min(top, static_cast<int>(work.bottom) - box.height),
                   static_cast<int>(work.top));
    return {left, top, left + box.width, top + box.height};
}

void Win32Host::fitWindow(unsigned dpi) {
    // Whatever the metrics, the frame is what the window has beyond its client area.
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    const int frameWidth = outer.right - outer.left - client.right;
    const int frameHeight = outer.bottom - outer.top - client.bottom;
    const RECT work = workAreaOf(window);
    int factor = scaleForDpi(dpi);
    while (factor > 1 && (CLIENT_SIZE.width * factor + frameWidth > work.right - work.left ||
                          CLIENT_SIZE.height * factor + frameHeight > work.bottom - work.top))
        --factor;
    const Size wanted{CLIENT_SIZE.width * factor, CLIENT_SIZE.height * factor};
    if (client.right != wanted.width || client.bottom != wanted.height)
        SetWindowPos(window, nullptr, 0, 0, wanted.width + frameWidth, wanted.height + frameHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    placeGame();
}

void Win32Host::placeGame() {
    RECT client{};
    GetClientRect(window, &client);
    if (client.right <= 0 || client.bottom <= 0) // minimised: nothing is drawn
        return;
    const GameView view = gameViewIn({client.right, client.bottom});
    if (view.scale == scale && view.left == origin.x && view.top == origin.y)
        return;
    scale = view.scale;
    origin = {view.left, view.top};
    InvalidateRect(window, nullptr, FALSE);
}

std::optional<Size> Win32Host::gamePoint(int x, int y) const {
    const int gameX = x - origin.x, gameY = y - origin.y;
    if (gameX < 0 || gameY < 0 || gameX >= CLIENT_SIZE.width * scale ||
        gameY >= CLIENT_SIZE.height * scale)
        return std::nullopt;
    return Size{gameX / scale, gameY / scale};
}

} // namespace quorvel
