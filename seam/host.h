// Host: everything the game asks of a window system, and nothing more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "seam/byte_view.h"
#include "seam/canvas.h"

namespace quorvel {

struct Size {
    int width, height;
};

// The game area of every front end's window: 18 x 9 cells with the panel beside them.
constexpr Size CLIENT_SIZE{484, 196};

enum class SoundMode { Once, Loop, Sync };

// A loaded sound: its resource id (130..133) and its RIFF WAVE file image.
struct SoundClip {
    int id;
    ByteView wav;
};

enum class BoxButtons { Ok, YesNo };
enum class BoxAnswer { Ok, Yes, No };

// Why the score file could not be had, read or written: the few kinds a player is told of.
enum class FileFault {
    None,
    Missing,       // no file, or no place for one
    NotAFile,      // a directory, a FIFO or a device under the file's name
    HeldElsewhere, // another copy held it past SCORE_FILE_WAIT_MS
    ReadOnly,      // it may be read but not written
    DiskFull,      // no space left, or the user's quota used up
    DeviceError,   // the disk failed to read or write
    Other,
    NoPermission, // the user may not read the file (another user's, say)
    BrokenLink,   // a symbolic link that leads nowhere, or in a circle
    Interrupted,  // signals cut every try of the wait short
    FolderLocked, // no file can be made in its folder (read-only, another user's)
};

// The score file, opened exclusively (or shared, for reading only); closed when destroyed.
class HostFile {
  public:
    virtual ~HostFile() = default;
    // Both return the bytes transferred; fewer than asked at the end of the file, or when
    // the system refused, which fault() then tells.
    virtual std::size_t read(void* buffer, std::size_t size) = 0;
    virtual std::size_t write(const void* buffer, std::size_t size) = 0;
    // Back to the first byte, to rewrite what was read without letting go of the file.
    virtual void rewind() = 0;
    // Puts what was written on the disk before returning; false when that failed. A file
    // opened with CreateNew appears under its name here, complete, or not at all.
    virtual bool flush() = 0;
    // Why the last read, write or flush that failed did so; None while none has.
    virtual FileFault fault() const { return FileFault::None; }
};

// Existing opens the file that is there for reading and writing; CreateNew makes one, and
// only where there is none, so an existing file is never emptied; ReadOnly opens the file
// that is there for reading, shared with other readers.
enum class FileOpen { Existing, CreateNew, ReadOnly };

// What an open gives: the file, or why there is none.
class OpenedFile {
  public:
    // No file and no reason given: as if there were none.
    OpenedFile(std::nullptr_t = nullptr) {}
    OpenedFile(FileFault why) : fault_(why) {}
    template <typename File>
    OpenedFile(std::unique_ptr<File> file)
        : file_(std::move(file)), fault_(file_ ? FileFault::None : FileFault::Missing) {}

    explicit operator bool() const { return file_ != nullptr; }
    HostFile& operator*() const { return *file_; }
    HostFile* operator->() const { return file_.get(); }
    // Missing when the file is null without a reason.
    FileFault fault() const { return fault_; }
    void reset() { file_.reset(); }

  private:
    std::unique_ptr<HostFile> file_;
    FileFault fault_ = FileFault::Missing;
};

// How long an open waits for another running copy to let go of the file before it counts
// as unavailable.
constexpr int SCORE_FILE_WAIT_MS = 2000;

class Host {
  public:
    virtual ~Host() = default;

    virtual Size clientSize() = 0;

    // The window's one timer: setTimer replaces a running one.
    virtual void setTimer(int ms) = 0;
    virtual void killTimer() = 0;
    // Ask for a repaint of the whole client area, without erasing.
    virtual void invalidate() = 0;
    // Copy the back buffer to the window now.
    virtual void present(const Canvas& backBuffer) = 0;

    virtual void checkMenuItem(int id, bool checked) = 0;

    // The sheet as a BMP file, or as a bare DIB (a BITMAPINFOHEADER first), as Win32
    // resources hold it; empty when missing.
    virtual ByteView sheetResource() = 0;
    virtual std::optional<SoundClip> loadSound(int id) = 0;
    virtual void playSound(const SoundClip& clip, SoundMode mode) = 0;
    virtual void stopSound() = 0;

    // Modal; the platform's nested loop keeps timers and paints running.
    virtual BoxAnswer messageBox(const std::string& text, const std::string& caption,
                                 BoxButtons buttons) = 0;
    // The name dialog: the edit's whole text on OK, nothing on Cancel.
    virtual std::optional<std::string> askName(const std::string& prefill) = 0;

    virtual void sleepMs(int ms) = 0;
    virtual void postQuit(int code) = 0;
    virtual std::uint32_t calendarSeconds() = 0;
    // Milliseconds on a steady clock; only differences count. A pause keeps what was left of
    // the timer's period by it. A host that offers no pause need not give one: the default
    // stands still, so a pause would keep the whole period.
    virtual std::int64_t clockMs();

    // Opens the score file without sharing (ReadOnly: shared with readers only); no file,
    // with the reason, when it cannot be opened, when what is there is not a regular file,
    // or when another copy holds it past SCORE_FILE_WAIT_MS.
    virtual OpenedFile openScoreFile(FileOpen how) = 0;
    // At start: removes the names a making of the score file left beside it, when the copy
    // that made them is gone (a kill at the wrong moment leaves one).
    virtual void removeScoreFileLeftovers() {}

    // The bytes a typed name (UTF-8 text) is stored as: what its 9-byte field keeps of it,
    // cut on a character boundary of the encoding written. UTF-8 here; the Windows program
    // writes its ANSI code page where the name fits in it.
    virtual std::string storedName(std::string_view typed) const;
    // A stored name as UTF-8 text, whichever front end wrote it: as UTF-8 where its bytes
    // read as UTF-8 (readsAsUtf8), otherwise in the Windows code page, CP932 here.
    virtual std::string shownName(std::string_view stored) const;
};

} // namespace quorvel
