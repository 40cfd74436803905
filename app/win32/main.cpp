// WinMain: the window's names, its class, the command line, the main window and its loop.
#include <windows.h>

#include "app/win32/command_line.h"
#include "app/win32/main_window.h"
#include "res/resource.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    char windowTitle[100];
    char windowClassName[100];
    LoadStringA(instance, IDS_TITLE, windowTitle, sizeof windowTitle);
    LoadStringA(instance, IDS_CLASS, windowClassName, sizeof windowClassName);
    quorvel::MainWindow::registerClass(instance, windowClassName);
    quorvel::MainWindow mainWindow;
    const quorvel::Win32CommandLine line =
        quorvel::parseCommandLine(quorvel::splitCommandLine(GetCommandLineW()));
    if (line.board)
        mainWindow.program.startOnBoard(*line.board);
    if (!mainWindow.create(instance, windowClassName, windowTitle, showCommand))
        return 0;
    mainWindow.tellRefused(line.refused);
    return mainWindow.runMessageLoop();
}
