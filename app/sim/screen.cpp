// The screen hash and the PPM image of a back buffer.
#include "app/sim/screen.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel::sim {

namespace {

// Hashes a canvas row by row, reusing what the last call left. ScreenHasher::hash() compares the
// rows with its saved pixels, resumes from the state saved for the first row that differs, and
// refreshes both from there down. hashText() makes the result printable.
constexpr std::uint64_t FNV_OFFSET_BASIS = 0xcbf29ce484222325ull;
constexpr std::uint64_t FNV_PRIME = 0x100000001b3ull;

// Takes the running state and returns it, so rows chain into one hash. The top byte of a pixel is
// left out.
std::uint64_t hashPixels(std::uint64_t hash, const Pixel* pixels, std::size_t count) {
    for (const Pixel* at = pixels; at != pixels + count; ++at) {
        // 0xFFRRGGBB: red, green, blue in that order.
        hash = (hash ^ ((*at >> 16) & 0xFF)) * FNV_PRIME;
        hash = (hash ^ ((*at >> 8) & 0xFF)) * FNV_PRIME;
        hash = (hash ^ (*at & 0xFF)) * FNV_PRIME;
    }
    return hash;
}

} // namespace

std::uint64_t ScreenHasher::hash(const Canvas& canvas) {
    if (canvas.pixels.empty())
        return FNV_OFFSET_BASIS;
    const auto width = static_cast<std::size_t>(canvas.width);
    const auto height = static_cast<std::size_t>(canvas.height);
    std::size_t first = 0;
    if (canvas.width == width_ && canvas.height == height_) {
        // If no row differs, first reaches height, nothing is hashed and the old final state is
        // returned.
        while (first < height &&
               std::memcmp(canvas.row(static_cast<int>(first)), pixels_.data() + first * width,
                           width * sizeof(Pixel)) == 0)
            ++first;
    } else {
        // At a new size the saved rows are useless: first stays 0 and every row is hashed.
        width_ = canvas.width;
        height_ = canvas.height;
        pixels_.resize(width * height);
        rows_.assign(height + 1, FNV_OFFSET_BASIS);
    }
    for (std::size_t y = first; y < height; ++y) {
        const Pixel* row = canvas.row(static_cast<int>(y));
        rows_[y + 1] = hashPixels(rows_[y], row, width);
        std::memcpy(pixels_.data() + y * width, row, width * sizeof(Pixel));
    }
    return rows_[height];
}

std::string hashText(std::uint64_t hash) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text(16, '0');
    // Filled from the last digit back, so 0x1f keeps fourteen leading zeros.
    for (int i = 15; i >= 0; --i, hash >>= 4)
        text[static_cast<std::size_t>(i)] = HEX[hash & 15];
    return text;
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
