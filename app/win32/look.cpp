// High Contrast on Windows: the system's high-contrast mode, and the player's own choice kept
// in quorvel.ini beside the score file.
#include "app/win32/win32_host.h"

#include <string>

#include "app/win32/language.h"
#include "res/resource.h"

namespace quorvel {

namespace {

constexpr const char LOOK_FILE_NAME[] = "\\quorvel.ini";
constexpr const char LOOK_SECTION[] = "look";
constexpr const char HIGH_CONTRAST_KEY[] = "HighContrast";
constexpr int NO_CHOICE = -1;

std::string lookFilePath() {
    char directory[MAX_PATH];
    const UINT length = GetWindowsDirectoryA(directory, MAX_PATH);
    // `sizeof` counts the terminator, 13 in all here, so a directory of up to 247 characters fits
    // in MAX_PATH. An empty path means no file.
    if (length == 0 || length + sizeof LOOK_FILE_NAME > MAX_PATH)
        return {};
    return std::string(directory, length) + LOOK_FILE_NAME;
}

// A missing file or key gives the default back. It comes as an unsigned value, and the cast makes
// it -1 again.
int keptChoice() {
    const std::string path = lookFilePath();
    return path.empty() ? NO_CHOICE
                        : static_cast<int>(GetPrivateProfileIntA(LOOK_SECTION, HIGH_CONTRAST_KEY,
                                                                 NO_CHOICE, path.c_str()));
}

} // namespace

bool systemHighContrast() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

void Win32Host::chooseLook() {
    const int kept = keptChoice();
    // A kept 0 is a choice too: it holds High Contrast off even when the system's mode is on.
    setHighContrast(kept == NO_CHOICE ? systemHighContrast() : kept != 0);
}

// Nothing is saved here, so following the system's mode through this never becomes the player's
// own choice.
void Win32Host::setHighContrast(bool on) {
    look.setHighContrast(on);
    checkMenuItem(IDM_HIGH_CONTRAST, on);
    if (window)
        InvalidateRect(window, nullptr, FALSE);
}

void Win32Host::toggleHighContrast() {
    const bool on = !look.highContrast();
    // The look changes before the save is tried, so after a failed save it still holds for this
    // run.
    setHighContrast(on);
    const std::string path = lookFilePath();
    if (!path.empty() &&
        WritePrivateProfileStringA(LOOK_SECTION, HIGH_CONTRAST_KEY, on ? "1" : "0", path.c_str()))
        return;
    const BoxScope open(*this, true);
    MessageBoxW(open.owner(), wide(textIn(TextId::LookSaveFailed, language) + "\n" + path).c_str(),
                L"quorvel", MB_OK | MB_ICONWARNING);
}

void Win32Host::systemLookChanged() {
    // The file is read anew each time, so once toggleHighContrast has saved a choice, changes of
    // the system's mode are ignored.
    if (keptChoice() == NO_CHOICE)
        setHighContrast(systemHighContrast());
}

} // namespace quorvel
