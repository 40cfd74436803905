// Win32Host: the Host seam spoken in plain Win32, for the one main window.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "seam/host.h"

namespace quorvel {

class Win32Host : public Host {
  public:
    HINSTANCE instance = nullptr;
    HWND window = nullptr;
    // The paint's device context while a WM_PAINT is answered; present draws there.
    HDC paintDC = nullptr;

    Size clientSize() override;
    void setTimer(int ms) override;
    void killTimer() override;
    void invalidate() override;
    void present(const Canvas& backBuffer) override;
    void checkMenuItem(int id, bool checked) override;
    ByteView sheetResource() override;
    std::optional<SoundClip> loadSound(int id) override;
    void playSound(const SoundClip& clip, SoundMode mode) override;
    void stopSound() override;
    BoxAnswer messageBox(const std::string& text, const std::string& caption,
                         BoxButtons buttons) override;
    std::optional<std::string> askName(const std::string& prefill) override;
    void sleepMs(int ms) override;
    void postQuit(int code) override;
    std::uint32_t calendarSeconds() override;
    OpenedFile openScoreFile(FileOpen how) override;
    std::size_t nameCut(std::string_view text) const override;

    // Held while a box is open. A box re-enables its owner when it closes, even when another
    // box is still open beneath it; the main window stays disabled until the outermost goes.
    class BoxScope {
      public:
        explicit BoxScope(Win32Host& host) : host_(host) { ++host_.openBoxes_; }
        ~BoxScope() {
            if (--host_.openBoxes_ > 0)
                EnableWindow(host_.window, FALSE);
        }
        BoxScope(const BoxScope&) = delete;
        BoxScope& operator=(const BoxScope&) = delete;

      private:
        Win32Host& host_;
    };

  private:
    int openBoxes_ = 0;
};

// Longest prefix of at most `limit` bytes that splits no double-byte character of the
// given ANSI code page.
std::size_t ansiCut(std::string_view text, unsigned codePage, std::size_t limit);

// The score file's path for a Windows directory; none when it would not fit MAX_PATH.
std::optional<std::string> scoreFilePath(std::string_view windowsDirectory);

// CreateFileA for reading and writing, without sharing (ReadOnly: for reading, shared with
// readers). A sharing violation is retried for up to `waitMs`; no file, with the reason,
// when it lasts longer, when the file cannot be opened, or when it is not a disk file.
// CreateNew makes the file only where there is none: it is written under a name of its own
// beside `path` and moved there, complete, at the flush, unless one has appeared meanwhile.
OpenedFile openExclusive(const std::string& path, FileOpen how, DWORD waitMs = SCORE_FILE_WAIT_MS);

} // namespace quorvel
