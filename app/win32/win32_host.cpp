// The Win32 side of the Host seam: each request of the game as the platform call it names.
#include "app/win32/win32_host.h"

#include <mmsystem.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <utility>

#include "res/resource.h"

namespace quorvel {

namespace {

constexpr const char SCORE_FILE_NAME[] = "\\Quorvel.hsc";

struct SoundFlags {
    SoundMode mode;
    UINT flags;
};
constexpr SoundFlags SOUND_FLAGS[] = {
    {SoundMode::Once, SND_ASYNC | SND_MEMORY},
    {SoundMode::Loop, SND_ASYNC | SND_MEMORY | SND_LOOP},
    {SoundMode::Sync, SND_SYNC | SND_MEMORY},
};

// A resource's bytes; they stay mapped for the life of the module.
ByteView resourceBytes(HINSTANCE instance, int id, LPCSTR type) {
    HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(id), type);
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(instance, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return {};
    return {static_cast<const std::uint8_t*>(bytes), SizeofResource(instance, found)};
}

struct Win32Fault {
    DWORD error;
    FileFault fault;
};
constexpr Win32Fault WIN32_FAULTS[] = {
    {ERROR_FILE_NOT_FOUND, FileFault::Missing},
    {ERROR_PATH_NOT_FOUND, FileFault::Missing},
    {ERROR_ACCESS_DENIED, FileFault::ReadOnly},
    {ERROR_WRITE_PROTECT, FileFault::ReadOnly},
    {ERROR_SHARING_VIOLATION, FileFault::HeldElsewhere},
    {ERROR_LOCK_VIOLATION, FileFault::HeldElsewhere},
    {ERROR_FILE_EXISTS, FileFault::HeldElsewhere},
    {ERROR_ALREADY_EXISTS, FileFault::HeldElsewhere},
    {ERROR_DISK_FULL, FileFault::DiskFull},
    {ERROR_HANDLE_DISK_FULL, FileFault::DiskFull},
    {ERROR_CRC, FileFault::DeviceError},
    {ERROR_IO_DEVICE, FileFault::DeviceError},
    {ERROR_NOT_READY, FileFault::DeviceError},
    {ERROR_WRITE_FAULT, FileFault::DeviceError},
    {ERROR_READ_FAULT, FileFault::DeviceError},
    {ERROR_GEN_FAILURE, FileFault::DeviceError},
};

FileFault faultOf(DWORD error) {
    for (const Win32Fault& known : WIN32_FAULTS)
        if (known.error == error)
            return known.fault;
    return FileFault::Other;
}

class Win32File : public HostFile {
  public:
    // A file made with CreateNew is written under `temporary` and moved to `path` by flush.
    explicit Win32File(HANDLE handle, std::string path = {}, std::string temporary = {})
        : handle(handle), path(std::move(path)), temporary(std::move(temporary)) {}
    ~Win32File() override {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
        if (!temporary.empty())
            DeleteFileA(temporary.c_str());
    }
    Win32File(const Win32File&) = delete;
    Win32File& operator=(const Win32File&) = delete;

    std::size_t read(void* buffer, std::size_t size) override {
        auto* bytes = static_cast<char*>(buffer);
        std::size_t done = 0;
        while (done < size) {
            DWORD got = 0;
            if (!ReadFile(handle, bytes + done, static_cast<DWORD>(size - done), &got, nullptr)) {
                fault_ = faultOf(GetLastError());
                break;
            }
            if (got == 0)
                break;
            done += got;
        }
        return done;
    }
    // A write that stops part-way goes on with the rest until the system refuses.
    std::size_t write(const void* buffer, std::size_t size) override {
        const auto* bytes = static_cast<const char*>(buffer);
        std::size_t done = 0;
        while (done < size) {
            DWORD put = 0;
            if (!WriteFile(handle, bytes + done, static_cast<DWORD>(size - done), &put, nullptr) ||
                put == 0) {
                fault_ = faultOf(GetLastError());
                break;
            }
            done += put;
        }
        return done;
    }
    void rewind() override { SetFilePointer(handle, 0, nullptr, FILE_BEGIN); }
    bool flush() override {
        if (!FlushFileBuffers(handle)) {
            fault_ = faultOf(GetLastError());
            return false;
        }
        return temporary.empty() || moveIntoPlace();
    }
    FileFault fault() const override { return fault_; }

  private:
    // MoveFileA fails where a file has appeared meanwhile, so a file another copy made is
    // kept. A file open without sharing cannot be moved, so it is closed first.
    bool moveIntoPlace() {
        CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
        const bool moved = MoveFileA(temporary.c_str(), path.c_str()) != 0;
        if (moved)
            temporary.clear();
        else
            fault_ = faultOf(GetLastError());
        return moved;
    }

    HANDLE handle;
    std::string path;
    std::string temporary;
    FileFault fault_ = FileFault::None;
};

// A new file is written whole under a name of its own beside `path`, and flush moves it
// into place: a kill part-way leaves no file rather than a short one.
OpenedFile createComplete(const std::string& path) {
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        return FileFault::HeldElsewhere;
    // One name per process: a file left under it was left by a copy that is gone.
    const std::string temporary = path + ".new-" + std::to_string(GetCurrentProcessId());
    const auto create = [&] {
        return CreateFileA(temporary.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE handle = create();
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS &&
        DeleteFileA(temporary.c_str()))
        handle = create();
    if (handle == INVALID_HANDLE_VALUE) {
        // A folder that refuses a new file: the file itself is not read-only.
        const DWORD error = GetLastError();
        return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT
                   ? FileFault::FolderLocked
                   : faultOf(error);
    }
    return std::make_unique<Win32File>(handle, path, temporary);
}

} // namespace

Size Win32Host::clientSize() {
    // The window's client area holds the game at a whole factor, or more around it.
    return CLIENT_SIZE;
}

void Win32Host::setTimer(int ms) {
    // 0 ms is fine: Windows raises it to its minimum period.
    SetTimer(window, TIMER_GAME, static_cast<UINT>(std::max(ms, 0)), nullptr);
}

void Win32Host::killTimer() {
    KillTimer(window, TIMER_GAME);
}

void Win32Host::invalidate() {
    InvalidateRect(window, nullptr, FALSE);
}

void Win32Host::present(const Canvas& picture) {
    const Canvas& backBuffer = look.shown(picture);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = backBuffer.width;
    info.bmiHeader.biHeight = -backBuffer.height; // the canvas runs top to bottom
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC dc = paintDC ? paintDC : GetDC(window);
    const int width = backBuffer.width, height = backBuffer.height;
    const int left = origin.x, top = origin.y;
    if (left > 0 || top > 0) { // the margins of a larger window, black
        RECT client{};
        GetClientRect(window, &client);
        HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        const RECT margins[] = {
            {0, 0, client.right, top},
            {0, top + height * scale, client.right, client.bottom},
            {0, top, left, top + height * scale},
            {left + width * scale, top, client.right, top + height * scale},
        };
        for (const RECT& margin : margins)
            if (margin.right > margin.left && margin.bottom > margin.top)
                FillRect(dc, &margin, black);
    }
    if (scale == 1)
        SetDIBitsToDevice(dc, left, top, static_cast<DWORD>(width), static_cast<DWORD>(height), 0,
                          0, 0, static_cast<UINT>(height), backBuffer.pixels.data(), &info,
                          DIB_RGB_COLORS);
    else // each game pixel a whole square of device pixels
        StretchDIBits(dc, left, top, width * scale, height * scale, 0, 0, width, height,
                      backBuffer.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    if (!paintDC)
        ReleaseDC(window, dc);
}

void Win32Host::checkMenuItem(int id, bool checked) {
    CheckMenuItem(GetMenu(window), static_cast<UINT>(id),
                  MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

ByteView Win32Host::sheetResource() {
    return resourceBytes(instance, IDB_SHEET, MAKEINTRESOURCEA(2)); // RT_BITMAP
}

std::optional<SoundClip> Win32Host::loadSound(int id) {
    const ByteView wav = resourceBytes(instance, id, "WAVE");
    if (wav.empty())
        return std::nullopt;
    return SoundClip{id, wav};
}

void Win32Host::playSound(const SoundClip& clip, SoundMode mode) {
    for (const auto& entry : SOUND_FLAGS)
        if (entry.mode == mode)
            sndPlaySoundA(reinterpret_cast<LPCSTR>(clip.wav.data()), entry.flags);
}

void Win32Host::stopSound() {
    sndPlaySoundA(nullptr, SND_SYNC);
}

void Win32Host::sleepMs(int ms) {
    Sleep(static_cast<DWORD>(std::max(ms, 0)));
}

void Win32Host::postQuit(int code) {
    PostQuitMessage(code);
}

std::uint32_t Win32Host::calendarSeconds() {
    return static_cast<std::uint32_t>(std::time(nullptr));
}

std::int64_t Win32Host::clockMs() {
    return clock_.at(GetTickCount());
}

std::int64_t TickClock::at(DWORD tick) {
    // Unsigned, the difference is right across the wrap.
    if (last_)
        elapsed_ += static_cast<DWORD>(tick - *last_);
    last_ = tick;
    return elapsed_;
}

OpenedFile Win32Host::openScoreFile(FileOpen how) {
    char directory[MAX_PATH];
    const UINT length = GetWindowsDirectoryA(directory, MAX_PATH);
    // A result of MAX_PATH or more is the size the directory would need.
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    const auto path = scoreFilePath({directory, length});
    return path ? openExclusive(*path, how) : nullptr;
}

void Win32Host::removeScoreFileLeftovers() {
    char directory[MAX_PATH];
    const UINT length = GetWindowsDirectoryA(directory, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    if (const auto path = scoreFilePath({directory, length}))
        removeLeftovers(*path);
}

void removeLeftovers(const std::string& path) {
    const std::string prefix = path + ".new-";
    const std::size_t slash = path.rfind('\\');
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((prefix + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    const std::string namePrefix = prefix.substr(folder.size());
    do {
        const std::string name = found.cFileName;
        const std::string digits = name.substr(std::min(name.size(), namePrefix.size()));
        if (name.compare(0, namePrefix.size(), namePrefix) != 0 || digits.empty() ||
            digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        DWORD pid = 0;
        for (const char digit : digits)
            pid = pid * 10 + static_cast<DWORD>(digit - '0');
        if (pid == GetCurrentProcessId())
            continue;
        // Only a copy that is gone has no use for its name; a live one may be making the file.
        HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid);
        DWORD code = 0;
        const bool alive = process && GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
        if (process)
            CloseHandle(process);
        if (!alive && (process || GetLastError() == ERROR_INVALID_PARAMETER))
            DeleteFileA((folder + name).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

std::size_t ansiCut(std::string_view text, unsigned codePage, std::size_t limit) {
    std::size_t cut = 0;
    while (cut < text.size()) {
        const bool lead = IsDBCSLeadByteEx(codePage, static_cast<BYTE>(text[cut]));
        const std::size_t width = lead && cut + 1 < text.size() ? 2 : 1;
        if (cut + width > limit)
            break;
        cut += width;
    }
    return cut;
}

std::optional<std::string> scoreFilePath(std::string_view windowsDirectory) {
    std::string path(windowsDirectory);
    path += SCORE_FILE_NAME;
    if (windowsDirectory.empty() || path.size() >= MAX_PATH)
        return std::nullopt;
    return path;
}

OpenedFile openExclusive(const std::string& path, FileOpen how, DWORD waitMs) {
    if (how == FileOpen::CreateNew)
        return createComplete(path);
    // Readers share the file with readers only, so a writer waits for them as for a writer.
    const bool readOnly = how == FileOpen::ReadOnly;
    const DWORD access = readOnly ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    const DWORD sharing = readOnly ? FILE_SHARE_READ : 0;
    const DWORD start = GetTickCount(); // wraps after 49 days; the difference does not
    DWORD nap = 1;
    for (;;) {
        HANDLE handle = CreateFileA(path.c_str(), access, sharing, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            auto file = std::make_unique<Win32File>(handle);
            // A device or a pipe under the file's name would block the first read.
            if (GetFileType(handle) != FILE_TYPE_DISK)
                return FileFault::NotAFile;
            return file;
        }
        // Only another holder is worth waiting for; it keeps the file for a few milliseconds.
        const DWORD error = GetLastError();
        if (error == ERROR_ACCESS_DENIED) {
            // A folder under the file's name refuses every open, as does a file this user
            // may not even read: neither is a read-only file.
            const DWORD attributes = GetFileAttributesA(path.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
                return FileFault::NotAFile;
            if (readOnly)
                return FileFault::NoPermission;
        }
        const FileFault fault = faultOf(error);
        if (fault != FileFault::HeldElsewhere || GetTickCount() - start >= waitMs)
            return fault;
        Sleep(nap);
        nap = std::min<DWORD>(nap * 2, 32);
    }
}

} // namespace quorvel
