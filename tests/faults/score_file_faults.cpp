// A preload shim: the system refuses the score file's opens, writes, flushes and locks as
// the environment asks, where only the system can fail.
//
//   QUORVEL_FAULT_OPEN_RDWR=ERRNO   an open for writing fails (a read-only file, another user's)
//   QUORVEL_FAULT_OPEN_READ=ERRNO   an open for reading only fails too (another user's file)
//   QUORVEL_FAULT_CREATE=ERRNO      an open that creates fails (a read-only folder)
//   QUORVEL_FAULT_LINK=ERRNO        every link fails
//   QUORVEL_FAULT_WRITE=ERRNO       every write fails
//   QUORVEL_FAULT_SHORT_WRITE=N     the first write takes N bytes and the next call fails with
//                                   QUORVEL_FAULT_WRITE (default EIO); later writes work
//   QUORVEL_FAULT_FSYNC=ERRNO       every fsync fails
//   QUORVEL_FAULT_FLOCK_EINTR=N     every flock is interrupted by a signal; past N calls in
//                                   all the process ends with status 99, as a wait that
//                                   spins makes millions of them
//   QUORVEL_FAULT_SCRIPT_READ=N     reads of a file whose name ends in ".script" fail with
//                                   EIO once N bytes of it have been read
// Only files whose name starts with "Quorvel.hsc" are touched, and scripts by the last.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool isScoreFileName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return std::strncmp(slash ? slash + 1 : path, "Quorvel.hsc", 11) == 0;
}

bool isScriptName(const char* path) {
    const std::size_t length = std::strlen(path);
    return length >= 7 && std::strcmp(path + length - 7, ".script") == 0;
}

bool fdNameIs(int fd, bool (*test)(const char*)) {
    char link[64];
    char path[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t size = readlink(link, path, sizeof path - 1);
    if (size <= 0)
        return false;
    path[size] = '\0';
    return test(path);
}

bool isScoreFile(int fd) {
    return fdNameIs(fd, isScoreFileName);
}

int setting(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : -1;
}

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

int shortWritesDone = 0; // 0: none yet, 1: the short write made, 2: its failure told

int openWith(const char* name, const char* path, int flags, mode_t mode) {
    using Open = int (*)(const char*, int, ...);
    static const Open real = next<Open>(name);
    if (isScoreFileName(path)) {
        const bool writing = (flags & (O_RDWR | O_WRONLY)) != 0;
        const bool creating = (flags & O_CREAT) != 0;
        const int refused = creating  ? setting("QUORVEL_FAULT_CREATE")
                            : writing ? setting("QUORVEL_FAULT_OPEN_RDWR")
                                      : setting("QUORVEL_FAULT_OPEN_READ");
        if (refused > 0) {
            errno = refused;
            return -1;
        }
    }
    return real(path, flags, mode);
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = (flags & O_CREAT) ? static_cast<mode_t>(va_arg(rest, unsigned)) : 0;
    va_end(rest);
    return openWith("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = (flags & O_CREAT) ? static_cast<mode_t>(va_arg(rest, unsigned)) : 0;
    va_end(rest);
    return openWith("open64", path, flags, mode);
}

ssize_t read(int fd, void* buffer, size_t size) {
    using Read = ssize_t (*)(int, void*, size_t);
    static const Read real = next<Read>("read");
    static size_t scriptRead = 0;
    const int after = setting("QUORVEL_FAULT_SCRIPT_READ");
    if (after >= 0 && fd > 2 && fdNameIs(fd, isScriptName)) {
        if (scriptRead >= static_cast<size_t>(after)) {
            errno = EIO;
            return -1;
        }
        const ssize_t got = real(fd, buffer, std::min(size, after - scriptRead));
        if (got > 0)
            scriptRead += static_cast<size_t>(got);
        return got;
    }
    return real(fd, buffer, size);
}

ssize_t write(int fd, const void* buffer, size_t size) {
    using Write = ssize_t (*)(int, const void*, size_t);
    static const Write real = next<Write>("write");
    if (fd > 2 && isScoreFile(fd)) {
        const int error = setting("QUORVEL_FAULT_WRITE");
        const int shortAt = setting("QUORVEL_FAULT_SHORT_WRITE");
        if (shortAt >= 0 && shortWritesDone == 0 && size > static_cast<size_t>(shortAt)) {
            shortWritesDone = 1;
            return real(fd, buffer, static_cast<size_t>(shortAt));
        }
        if ((shortAt >= 0 && shortWritesDone == 1) || (shortAt < 0 && error > 0)) {
            shortWritesDone = 2;
            errno = error > 0 ? error : EIO;
            return -1;
        }
    }
    return real(fd, buffer, size);
}

int fsync(int fd) {
    using Fsync = int (*)(int);
    static const Fsync real = next<Fsync>("fsync");
    const int error = setting("QUORVEL_FAULT_FSYNC");
    if (error > 0 && isScoreFile(fd)) {
        errno = error;
        return -1;
    }
    return real(fd);
}

int link(const char* from, const char* to) {
    using Link = int (*)(const char*, const char*);
    static const Link real = next<Link>("link");
    const int error = setting("QUORVEL_FAULT_LINK");
    if (error > 0 && isScoreFileName(to)) {
        errno = error;
        return -1;
    }
    return real(from, to);
}

int flock(int fd, int operation) {
    using Flock = int (*)(int, int);
    static const Flock real = next<Flock>("flock");
    static int calls = 0;
    const int limit = setting("QUORVEL_FAULT_FLOCK_EINTR");
    if (limit > 0 && isScoreFile(fd)) {
        if (++calls > limit)
            _exit(99);
        errno = EINTR;
        return -1;
    }
    return real(fd, operation);
}

} // extern "C"
