// WinMain: the window's names, its class, the command line, the main window and its loop.
#include <windows.h>

#include <cstdlib>

#include "app/win32/command_line.h"
#include "app/win32/main_window.h"
#include "res/resource.h"

// The runtime's handler of an uncaught exception writes its name to a console this program
// does not have, and its name demangler is a tenth of the program: this one ends the program
// as that one does after writing, with abort.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
} // namespace __gnu_cxx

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
    // After the first frame: the journal's folder is no part of the start.
    mainWindow.openJournal();
    mainWindow.tellRefused(line.refused);
    // A file given on its own, as dropping one on the program gives, is a replay to watch.
    if (line.replay)
        mainWindow.openReplay(*line.replay);
    return mainWindow.runMessageLoop();
}
