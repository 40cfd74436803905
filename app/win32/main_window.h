// MainWindow: the one top-level window, its class, and WndProc handing each message on.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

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
    // Tells the arguments the program did not take, if any, in a box over the window.
    void tellRefused(const std::vector<std::wstring>& arguments);

    Win32Host host;
    Program program;
    Pump pump{program, host};

    // Held while a dialog of the program's own is open over the window: the player's game
    // waits paused until the last one closes.
    class OwnDialog {
      public:
        explicit OwnDialog(MainWindow& main);
        ~OwnDialog();
        OwnDialog(const OwnDialog&) = delete;
        OwnDialog& operator=(const OwnDialog&) = delete;

      private:
        MainWindow& main_;
    };

  private:
    static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    // One message through the pump outside WM_PAINT: a repaint it delivers first draws on a
    // device context of its own.
    void deliver(const WindowMessage& message);
    void beforeMessage(const WindowMessage& message) override;
    void afterMessage(const WindowMessage& message) override;
    // The front end's own commands; false for the game's.
    bool command(int id);
    void askForBoard();
    // "quorvel", or with the board while a chosen one is shown.
    void updateTitle();

    std::string title_;
    std::string titleShown_;
    int ownDialogs_ = 0;
};

} // namespace quorvel
