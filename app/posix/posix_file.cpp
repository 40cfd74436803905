// The score file through open(2) and flock(2), and its XDG location.
#include "app/posix/posix_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace quorvel {

namespace {

struct ErrnoFault {
    int error;
    FileFault fault;
};
constexpr ErrnoFault ERRNO_FAULTS[] = {
    {ENOENT, FileFault::Missing},
    {ENOTDIR, FileFault::Missing},
    {EISDIR, FileFault::NotAFile},
    {ENXIO, FileFault::NotAFile},
    {EACCES, FileFault::ReadOnly},
    {EPERM, FileFault::ReadOnly},
    {EROFS, FileFault::ReadOnly},
    {ETXTBSY, FileFault::ReadOnly},
    {ENOSPC, FileFault::DiskFull},
    {EDQUOT, FileFault::DiskFull},
    {EFBIG, FileFault::DiskFull},
    {EIO, FileFault::DeviceError},
    {EWOULDBLOCK, FileFault::HeldElsewhere},
    {ELOOP, FileFault::BrokenLink},
};

FileFault faultOf(int error) {
    for (const ErrnoFault& known : ERRNO_FAULTS)
        if (known.error == error)
            return known.fault;
    return FileFault::Other;
}

// No file can be made where the folder refuses it; the file itself is not read-only.
FileFault creationFault(int error) {
    if (error == EACCES || error == EPERM || error == EROFS)
        return FileFault::FolderLocked;
    return faultOf(error);
}

class PosixFile final : public HostFile {
  public:
    // A file made with CreateNew is written under `temporary` and linked to `path` by flush.
    PosixFile(int fd, std::string path = {}, std::string temporary = {})
        : fd_(fd), path_(std::move(path)), temporary_(std::move(temporary)) {}
    ~PosixFile() override {
        ::close(fd_);
        if (!temporary_.empty())
            ::unlink(temporary_.c_str());
    }
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    std::size_t read(void* buffer, std::size_t size) override {
        auto* bytes = static_cast<char*>(buffer);
        std::size_t done = 0;
        while (done < size) {
            const ssize_t got = ::read(fd_, bytes + done, size - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                fault_ = faultOf(errno);
            if (got <= 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        return done;
    }

    // A write that stops part-way goes on with the rest until the system refuses.
    std::size_t write(const void* buffer, std::size_t size) override {
        const auto* bytes = static_cast<const char*>(buffer);
        std::size_t done = 0;
        while (done < size) {
            const ssize_t put = ::write(fd_, bytes + done, size - done);
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0) {
                fault_ = put < 0 ? faultOf(errno) : FileFault::Other;
                break;
            }
            done += static_cast<std::size_t>(put);
        }
        return done;
    }

    void rewind() override { ::lseek(fd_, 0, SEEK_SET); }

    bool flush() override {
        if (::fsync(fd_) != 0) {
            fault_ = faultOf(errno);
            return false;
        }
        return temporary_.empty() || linkIntoPlace();
    }

    FileFault fault() const override { return fault_; }

  private:
    // link(2) fails where a file has appeared meanwhile, so a file another copy made is kept.
    bool linkIntoPlace() {
        const bool linked = ::link(temporary_.c_str(), path_.c_str()) == 0;
        if (!linked)
            fault_ = errno == EEXIST ? FileFault::HeldElsewhere : creationFault(errno);
        ::unlink(temporary_.c_str());
        temporary_.clear();
        if (linked)
            syncDirectory();
        return linked;
    }

    // The new name on the disk too, so a crash does not take back a file already in use.
    void syncDirectory() const {
        const std::size_t slash = path_.rfind('/');
        const std::string dir = slash == std::string::npos ? "." : path_.substr(0, slash + 1);
        const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }

    int fd_;
    std::string path_;
    std::string temporary_;
    FileFault fault_ = FileFault::None;
};

// Another copy holds the file only while it reads or writes 52 bytes, so short naps find
// it free soon after it lets go. Every retry, also after a signal, counts against one
// deadline; a wait that signals cut short every time never saw another copy, and says so.
FileFault lockWithin(int fd, int operation, std::chrono::milliseconds wait) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + wait;
    auto nap = std::chrono::milliseconds(1);
    bool held = false;
    for (;;) {
        if (::flock(fd, operation | LOCK_NB) == 0)
            return FileFault::None;
        const int error = errno;
        if (error != EINTR && error != EWOULDBLOCK)
            return faultOf(error);
        held = held || error == EWOULDBLOCK;
        if (Clock::now() >= deadline)
            return held ? FileFault::HeldElsewhere : FileFault::Interrupted;
        // A nap after a signal too: signals that keep coming must not make the wait a spin.
        std::this_thread::sleep_for(nap);
        nap = std::min(nap * 2, std::chrono::milliseconds(32));
    }
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// mkdir -p, each new directory private to the user; why it failed, or None.
FileFault makeDirectories(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return creationFault(errno);
        if (slash == std::string::npos)
            break;
    }
    return isDirectory(path) ? FileFault::None : FileFault::Missing;
}

bool isSymbolicLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// O_NONBLOCK: opening a FIFO must not wait for a writer; it is given up as no regular file.
OpenedFile openLocked(const std::string& name, int flags, int lock,
                      std::chrono::milliseconds wait) {
    const int fd = ::open(name.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) {
        const int error = errno;
        // A link to nothing is a file the player made there, not a missing one.
        if (error == ENOENT && isSymbolicLink(name))
            return FileFault::BrokenLink;
        // Refused even for reading: not a read-only file but one the user may not read.
        if ((flags & O_ACCMODE) == O_RDONLY && (error == EACCES || error == EPERM))
            return FileFault::NoPermission;
        return faultOf(error);
    }
    auto file = std::make_unique<PosixFile>(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return FileFault::NotAFile;
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        return faultOf(errno);
    if (const FileFault held = lockWithin(fd, lock, wait); held != FileFault::None)
        return held;
    return file;
}

// A new file is written whole under a name of its own beside `path`, and flush links it
// into place: a kill part-way leaves no file rather than a short one.
OpenedFile createComplete(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0)
        return FileFault::HeldElsewhere;
    // One name per process: a file left under it was left by a copy that is gone.
    const std::string temporary = path + ".new-" + std::to_string(::getpid());
    const int flags = O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY;
    int fd = ::open(temporary.c_str(), flags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(temporary.c_str()) == 0)
        fd = ::open(temporary.c_str(), flags, 0644);
    if (fd < 0)
        return creationFault(errno);
    // Locked before anyone can find it, so others wait for it once it is in place.
    ::flock(fd, LOCK_EX | LOCK_NB);
    return std::make_unique<PosixFile>(fd, path, temporary);
}

} // namespace

OpenedFile openExclusive(const std::string& path, FileOpen how, std::chrono::milliseconds wait) {
    switch (how) {
    case FileOpen::CreateNew:
        return createComplete(path);
    case FileOpen::ReadOnly:
        return openLocked(path, O_RDONLY, LOCK_SH, wait);
    case FileOpen::Existing:
        break;
    }
    return openLocked(path, O_RDWR, LOCK_EX, wait);
}

std::optional<std::string> xdgScoreFilePath(bool createDir, FileFault* why) {
    // A relative directory would put the file wherever the program was started.
    const auto absolute = [](const std::string& dir) { return !dir.empty() && dir.front() == '/'; };
    std::string base = environment("XDG_DATA_HOME");
    if (!absolute(base)) {
        const std::string home = environment("HOME");
        if (!absolute(home))
            return std::nullopt;
        base = home + "/.local/share";
    }
    const std::string dir = base + "/quorvel";
    if (createDir) {
        if (const FileFault fault = makeDirectories(dir); fault != FileFault::None) {
            if (why)
                *why = fault;
            return std::nullopt;
        }
    }
    return dir + "/Quorvel.hsc";
}

void removeLeftovers(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1) + ".new-";
    DIR* folder = ::opendir(dir.c_str());
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.empty() || digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        // Only a process that is gone has no use for its name; a live one may be making the
        // file this moment, and one of another user's is not ours to judge.
        const auto pid = static_cast<pid_t>(std::stol(digits));
        if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(folder), name.c_str(), 0);
    }
    ::closedir(folder);
}

} // namespace quorvel
