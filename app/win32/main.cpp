// WinMain: the window's names, its class, the main window and its message loop.
#include <windows.h>

#include "app/win32/main_window.h"
#include "res/resource.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    char windowTitle[100];
    char windowClassName[100];
    LoadStringA(instance, IDS_TITLE, windowTitle, sizeof windowTitle);
    LoadStringA(instance, IDS_CLASS, windowClassName, sizeof windowClassName);
    quorvel::MainWindow::registerClass(instance, windowClassName);
    quorvel::MainWindow mainWindow;
    if (!mainWindow.create(instance, windowClassName, windowTitle, showCommand))
        return 0;
    return mainWindow.runMessageLoop();
}
