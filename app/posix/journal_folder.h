// The journal's folder on POSIX systems: each kept game one file, written so that a kill at
// any moment leaves the old file or the new one whole, and read back without trusting it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

struct FolderFile {
    std::string name;
    std::string text;
};

// A file that could not be read, and why in plain words.
struct FolderFailure {
    std::string name;
    std::string reason;
};

// Reads a regular file of at most `maxBytes` into `text`; a FIFO or a device is never waited
// on. The failure's reason, or none.
std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes,
                                           std::string& text);

class JournalFolder {
  public:
    // $XDG_DATA_HOME/quorvel/journal (or under $HOME/.local/share), made 0700 when missing.
    // None, with the reason, when there is no such place or it cannot be made.
    static std::optional<JournalFolder> open(std::string& why);
    explicit JournalFolder(std::string dir) : dir_(std::move(dir)) {}

    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    // `text` under a temporary name, synced, renamed over `name`, the folder synced. The
    // failure's reason, or none.
    std::optional<std::string> write(const std::string& name, std::string_view text) const;
    std::optional<std::string> remove(const std::string& name) const;
    // Only a regular file, at most `maxBytes`: a FIFO or a device is never waited on.
    std::optional<std::string> read(const std::string& name, std::size_t maxBytes,
                                    std::string& text) const;
    // The names of the regular files ending in `suffix`, sorted; temporary ones are hidden.
    std::vector<std::string> names(std::string_view suffix) const;

  private:
    std::string dir_;
};

// An exclusive flock(2) held until destroyed: each running copy holds the lock of its own
// game in play, so another copy knows whether that game's program is gone.
class HeldLock {
  public:
    // None when another process holds it, or it cannot be made.
    static std::unique_ptr<HeldLock> take(const std::string& path);
    ~HeldLock();
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

  private:
    explicit HeldLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace quorvel
