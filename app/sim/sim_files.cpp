// quorvel-sim's files on POSIX systems.
#include "app/sim/sim_files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/posix/posix_file.h"

namespace quorvel::sim {

OpenedFile openScoreFileAt(const std::string& path, FileOpen how) {
    return openExclusive(path, how);
}

void removeScoreFileLeftovers(const std::string& path) {
    removeLeftovers(path);
}

std::optional<std::vector<std::uint8_t>> regularFileBytes(const std::string& path,
                                                          std::size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(limit);
    std::size_t done = 0;
    while (done < limit) {
        const ssize_t got = ::read(fd, bytes.data() + done, limit - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

bool writePpm(const Canvas& canvas, const std::string& path) {
    std::string image =
        "P6\n" + std::to_string(canvas.width) + " " + std::to_string(canvas.height) + "\n255\n";
    image.reserve(image.size() + canvas.pixels.size() * 3);
    for (const Pixel pixel : canvas.pixels) {
        image += static_cast<char>((pixel >> 16) & 0xFF);
        image += static_cast<char>((pixel >> 8) & 0xFF);
        image += static_cast<char>(pixel & 0xFF);
    }
    // Only a regular file is replaced: a FIFO would hang the run, and a device, a directory
    // or a link under the name is not ours to take away.
    struct stat there {};
    if (::lstat(path.c_str(), &there) == 0 && !S_ISREG(there.st_mode))
        return false;
    // Written whole under a name of its own beside the image, then renamed over it, so a
    // half-written image never passes for a real one and nothing is removed but that name.
    const std::string temporary = path + ".new-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < image.size()) {
        const ssize_t put = ::write(fd, image.data() + done, image.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            break;
        done += static_cast<std::size_t>(put);
    }
    const bool closed = ::close(fd) == 0;
    if (done != image.size() || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace quorvel::sim
