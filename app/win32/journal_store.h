// The journal on Windows: each kept game one file in quorvel\journal under the user's
// application data folder, the game in play written again as it goes so that it survives any
// end of the program. The writes wait for a quiet moment of the window's own thread, after
// the frame an input brought is on the screen.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "journal/entry.h"
#include "journal/keeper.h"
#include "journal/statistics.h"
#include "program/program.h"
#include "program/pump.h"
#include "texts/texts.h"

namespace quorvel {

// The folder: every call's failure given back with its reason, in UTF-8.
class JournalStore {
  public:
    // quorvel\journal in the user's application data folder (%APPDATA%), made where it is
    // missing; none, with the reason, when there is no such folder or it cannot be made.
    static std::optional<JournalStore> open(std::string& why);
    explicit JournalStore(std::wstring dir) : dir_(std::move(dir)) {}

    const std::wstring& dir() const { return dir_; }
    std::wstring path(const std::string& name) const;

    // `text` under a name of this process's own, flushed, moved over `name` with the move
    // itself written through: a kill at any moment leaves the old file or the new one whole.
    std::optional<std::string> write(const std::string& name, const std::string& text) const;
    std::optional<std::string> remove(const std::string& name) const;
    // Only a disk file of an entry's size: a folder, a device or a pipe is never read. The
    // reason is in `language`.
    std::optional<std::string> read(const std::string& name, std::string& text,
                                    Language language) const;
    // The names of the plain files ending in `suffix`, sorted.
    std::vector<std::string> names(const std::string& suffix) const;

  private:
    std::wstring dir_;
};

// A file held open with no sharing until destroyed: each running copy holds the lock of its
// own game in play, so another copy knows whether that game's program is gone.
class HeldFile {
  public:
    // None when another process holds it, or it cannot be made.
    static std::unique_ptr<HeldFile> take(const std::wstring& path);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

  private:
    explicit HeldFile(HANDLE file) : file_(file) {}
    HANDLE file_;
};

class WinJournal final : private journal::KeeperStore {
  public:
    // `failed` is called once, with the first failure's reason. `wake` is called when a
    // write is waiting, so that the window writes it at its next quiet moment.
    WinJournal(std::function<void(const std::string&)> failed, std::function<void()> wake)
        : failed_(std::move(failed)), wake_(std::move(wake)) {}
    WinJournal(const WinJournal&) = delete;
    WinJournal& operator=(const WinJournal&) = delete;

    // The folder opened (`dir`, or the user's own), and the games in play of copies that have
    // ended since kept as unfinished games; the newest of them can be resumed.
    void open(std::optional<std::wstring> dir = std::nullopt);
    bool available() const { return keeper_.has_value(); }

    using Seen = journal::Keeper::Seen;
    void beforeLeaving(Pump& pump) {
        if (keeper_)
            keeper_->beforeLeaving(pump);
    }
    void observe(const Program& program, Pump& pump, std::uint32_t now, Seen seen) {
        if (keeper_)
            keeper_->observe(program, pump, now, seen);
    }
    const std::optional<journal::Entry>& resumable() const {
        static const std::optional<journal::Entry> none;
        return keeper_ ? keeper_->resumable() : none;
    }
    void resumed(const Program& program, Pump& pump, std::uint32_t now) {
        if (keeper_)
            keeper_->resumed(program, pump, now);
    }

    // Every kept game's file, and those that could not be read.
    std::vector<journal::StoredEntry> readAll(std::vector<journal::DamagedEntry>& failed) const;
    // Writes everything waiting, oldest first.
    void flush();
    bool waiting() const { return !jobs_.empty(); }
    // The language of the reasons an entry could not be read.
    Language language = Language::English;

  private:
    struct Job {
        std::string name;
        std::optional<std::string> text; // none: remove the file
    };
    void write(const std::string& name, const std::string& text) override { post({name, text}); }
    void remove(const std::string& name) override { post({name, std::nullopt}); }
    void post(Job job);
    void fail(const std::string& why);

    std::function<void(const std::string&)> failed_;
    std::function<void()> wake_;
    std::optional<JournalStore> store_;
    std::unique_ptr<HeldFile> lock_;
    std::optional<journal::Keeper> keeper_;
    std::deque<Job> jobs_;
    bool told_ = false;
};

} // namespace quorvel
