// Gives the game's main window a system command, as its caption buttons and the taskbar do,
// for the end-to-end test (without a window manager nothing else can minimise it).
// Usage: window_command.exe minimize|maximize|restore
#include <windows.h>

#include <string>

int main(int argc, char** argv) {
    const std::string what = argc == 2 ? argv[1] : "";
    const WPARAM command = what == "minimize"   ? SC_MINIMIZE
                           : what == "maximize" ? SC_MAXIMIZE
                           : what == "restore"  ? SC_RESTORE
                                                : 0;
    if (!command)
        return 2;
    HWND window = FindWindowA("QUORVEL", nullptr);
    if (!window)
        return 1;
    SendMessageA(window, WM_SYSCOMMAND, command, 0);
    return 0;
}
