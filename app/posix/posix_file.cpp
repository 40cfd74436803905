// The score file through open(2) and flock(2), and its XDG location.
#include "app/posix/posix_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace quorvel {

namespace {

class PosixFile final : public HostFile {
  public:
    explicit PosixFile(int fd) : fd_(fd) {}
    ~PosixFile() override { ::close(fd_); }
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    std::size_t read(void* buffer, std::size_t size) override {
        auto* bytes = static_cast<char*>(buffer);
        std::size_t done = 0;
        while (done < size) {
            const ssize_t got = ::read(fd_, bytes + done, size - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        return done;
    }

    std::size_t write(const void* buffer, std::size_t size) override {
        const auto* bytes = static_cast<const char*>(buffer);
        std::size_t done = 0;
        while (done < size) {
            const ssize_t put = ::write(fd_, bytes + done, size - done);
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                break;
            done += static_cast<std::size_t>(put);
        }
        return done;
    }

    void rewind() override { ::lseek(fd_, 0, SEEK_SET); }

    bool flush() override { return ::fsync(fd_) == 0; }

  private:
    int fd_;
};

// Another copy holds the file only while it reads or writes 52 bytes, so short naps find
// it free soon after it lets go.
bool lockWithin(int fd, std::chrono::milliseconds wait) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + wait;
    auto nap = std::chrono::milliseconds(1);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(nap);
        nap = std::min(nap * 2, std::chrono::milliseconds(32));
    }
}

off_t sizeOf(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? info.st_size : -1;
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// mkdir -p, each new directory private to the user.
bool makeDirectories(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    return isDirectory(path);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::unique_ptr<HostFile> openExclusive(const std::string& path, FileOpen how,
                                        std::chrono::milliseconds wait) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer. O_EXCL: an existing file is never
    // created over, so nothing here can empty it.
    const int create = how == FileOpen::CreateNew ? O_CREAT | O_EXCL : 0;
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | create, 0644);
    if (fd < 0)
        return nullptr;
    auto file = std::make_unique<PosixFile>(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 || !lockWithin(fd, wait))
        return nullptr;
    // A copy that opened the new, empty file before the lock was had may have filled it.
    if (how == FileOpen::CreateNew && sizeOf(fd) != 0)
        return nullptr;
    return file;
}

std::optional<std::string> xdgScoreFilePath(bool createDir) {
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
    if (createDir && !makeDirectories(dir))
        return std::nullopt;
    return dir + "/Quorvel.hsc";
}

} // namespace quorvel
