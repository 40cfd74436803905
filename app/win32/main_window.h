// MainWindow: the one top-level window, its class, and WndProc handing each message on.
#pragma once

#include <windows.h>

#include "app/win32/win32_host.h"
#include "program/program.h"
#include "program/pump.h"

namespace quorvel {

// The main window as the game sees it, the program its messages go to, and the pump between
// them. WinMain owns it; the window holds a pointer to it from WM_CREATE on.
class MainWindow final : private MessageObserver {
  public:
    MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // The class of WndProc, with the icons and the menu of the instance's resources.
    static void registerClass(HINSTANCE instance, const char* className);
    // Creates, shows and updates the window, whose first paint sets up the first game; false
    // when no window was made.
    bool create(HINSTANCE instance, const char* className, const char* title, int showCommand);
    // The messages of the thread until the quit message, then what follows the loop; the
    // quit's code.
    int runMessageLoop();

    Win32Host host;
    Program program;
    Pump pump{program, host};

    // A dialog of the program's own (How to Play, Play Board, a file dialog) opened (true) or
    // closed (false): the player's game waits while any is open and goes on after the last,
    // as after P, unless P holds it. The game's own boxes are no such dialogs.
    void dialogShown(bool shown);

  private:
    int dialogsOpen_ = 0;
    static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    // One message through the pump outside WM_PAINT: a repaint it delivers first draws on a
    // device context of its own.
    void deliver(const WindowMessage& message);
    void beforeMessage(const WindowMessage& message) override;
    void afterMessage(const WindowMessage& message) override;
};

// Held while a dialog of the program's own is open over the window.
class DialogPause {
  public:
    explicit DialogPause(MainWindow& window) : window_(window) { window_.dialogShown(true); }
    ~DialogPause() { window_.dialogShown(false); }
    DialogPause(const DialogPause&) = delete;
    DialogPause& operator=(const DialogPause&) = delete;

  private:
    MainWindow& window_;
};

} // namespace quorvel
