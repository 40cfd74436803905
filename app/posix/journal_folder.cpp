// The journal's folder: every system call's failure handled and told with its reason.
#include "app/posix/journal_folder.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "app/posix/posix_file.h"

namespace quorvel {

namespace {

// Reads errno, so it must be called straight after the failed call, before another system call can
// change the value.
std::string reason(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Owns one descriptor and closes it on every early return. Copying is forbidden because two owners
// would close the same number twice, and by the second time it could belong to another file. A
// negative number means there is nothing to close.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closed now, its failure seen: a write's error may first show at close.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

  private:
    int fd_;
};

// write(2) may take fewer bytes than it was given, so the view shrinks by what went out: of 10
// bytes with 4 written, the next turn offers the last 6.
bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        // A signal came before anything was written, so the same bytes are offered again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

std::optional<JournalFolder> JournalFolder::open(std::string& why) {
    const std::optional<std::string> scoreFile = xdgScoreFilePath(true);
    if (!scoreFile) {
        why = "no folder for quorvel's data (HOME and XDG_DATA_HOME are unset or relative, or "
              "the folder cannot be made)";
        return std::nullopt;
    }
    // Swaps the score file's name for the journal's: /home/u/.local/share/quorvel/Quorvel.hsc
    // gives /home/u/.local/share/quorvel/journal. xdgScoreFilePath(true) has already made the
    // parent, so a single mkdir is enough.
    const std::string dir = scoreFile->substr(0, scoreFile->rfind('/')) + "/journal";
    struct stat info {};
    // EEXIST is the usual answer once the folder has been made, but a plain file of that name
    // gives it too, so the stat below decides.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        why = reason(dir.c_str());
        return std::nullopt;
    }
    if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        why = dir + ": not a folder";
        return std::nullopt;
    }
    return JournalFolder(dir);
}

std::optional<std::string> JournalFolder::write(const std::string& name,
                                                std::string_view text) const {
    // The process id tells processes apart; this counter tells apart the writes of one process,
    // whichever JournalFolder or thread makes them.
    static std::atomic<unsigned> serial{0};
    // Hidden, and of this process alone, so two copies never write the same temporary file.
    const std::string temporary = path("." + name + "." + std::to_string(::getpid()) + "." +
                                       std::to_string(serial++) + ".tmp");
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.get() < 0)
        return reason(temporary.c_str());
    // The order matters: the bytes must be on the disk before the rename, or a crash could leave
    // the final name on an incomplete file. The first step that fails stops the rest.
    if (!writeAll(fd.get(), text) || ::fsync(fd.get()) != 0 || !fd.close()) {
        // Taken before the unlink, which could overwrite errno.
        std::string why = reason(temporary.c_str());
        ::unlink(temporary.c_str());
        return why;
    }
    // rename(2) replaces an existing file in one step, so a reader finds either the old text or
    // the new one.
    if (::rename(temporary.c_str(), path(name).c_str()) != 0) {
        std::string why = reason(path(name).c_str());
        ::unlink(temporary.c_str());
        return why;
    }
    // The rename itself lasts only once the folder is synced.
    Descriptor folder(::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A failure here is reported although the new file already stands under its name; it is not
    // taken back.
    if (folder.get() < 0 || ::fsync(folder.get()) != 0)
        return reason(dir_.c_str());
    return std::nullopt;
}

std::optional<std::string> JournalFolder::remove(const std::string& name) const {
    // A file that is already missing counts as removed.
    if (::unlink(path(name).c_str()) != 0 && errno != ENOENT)
        return reason(path(name).c_str());
    return std::nullopt;
}

std::optional<std::string> JournalFolder::read(const std::string& name, std::size_t maxBytes,
                                               std::string& text) const {
    return readRegularFile(path(name), maxBytes, text);
}

std::optional<std::string> readRegularFile(const std::string& file, std::size_t maxBytes,
                                           std::string& text) {
    // O_NONBLOCK lets the open of a FIFO return without a writer, and O_NOFOLLOW refuses a
    // symbolic link as the last part of the path.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (fd.get() < 0)
        return reason(file.c_str());
    struct stat info {};
    // Asks about the open descriptor, not the path, so the checks hold for the file being read
    // even if the name is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0)
        return reason(file.c_str());
    if (!S_ISREG(info.st_mode))
        return file + ": not a regular file";
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return file + ": larger than quorvel reads (" + std::to_string(info.st_size) + " bytes)";
    // The caller's text is untouched until the checks have passed. A failure after this point can
    // leave part of the file in it, so it counts only when no reason is returned.
    text.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return reason(file.c_str());
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
        // A file that grows while it is read is bounded all the same.
        if (text.size() > maxBytes)
            return file + ": larger than quorvel reads";
    }
    return std::nullopt;
}

// A folder that cannot be opened gives an empty list, the same as one with no matching files.
std::vector<std::string> JournalFolder::names(std::string_view suffix) const {
    std::vector<std::string> found;
    DIR* folder = ::opendir(dir_.c_str());
    if (!folder)
        return found;
    while (const dirent* item = ::readdir(folder)) {
        const std::string_view name = item->d_name;
        // The length test comes before the subtraction, which would otherwise wrap for a short
        // name; it also drops a name that is nothing but the suffix. With a 4-character suffix, a
        // 6-character name is compared from position 2.
        if (name.empty() || name.front() == '.' || name.size() <= suffix.size() ||
            name.substr(name.size() - suffix.size()) != suffix)
            continue;
        struct stat info {};
        // A symbolic link is judged as itself and left out, in line with read, which would refuse
        // to open it.
        if (::fstatat(::dirfd(folder), item->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode))
            found.emplace_back(name);
    }
    ::closedir(folder);
    // readdir promises no order.
    std::sort(found.begin(), found.end());
    return found;
}

// flock ties the lock to this one open of the file, so a second take on the same path fails even
// within this process. O_CLOEXEC keeps a program started from here from inheriting the descriptor
// and holding the lock on.
std::unique_ptr<HeldLock> HeldLock::take(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return nullptr;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<HeldLock>(new HeldLock(fd));
}

// Closing the descriptor lets the lock go; the lock file itself stays in the folder.
HeldLock::~HeldLock() {
    ::close(fd_);
}

} // namespace quorvel
