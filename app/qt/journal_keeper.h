// JournalKeeper: the desktop's journal. Every game the player plays is kept as its replay in
// the journal's folder, the game in play rewritten as it goes so that it survives any end of
// the program; the files are written on a thread of their own, never on the game's path.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/posix/journal_folder.h"
#include "journal/entry.h"
#include "journal/statistics.h"
#include "program/program.h"
#include "program/pump.h"

namespace quorvel {

class JournalKeeper {
  public:
    // `failed` is called once, from the writing thread, with the first failure's reason.
    explicit JournalKeeper(std::function<void(const std::string&)> failed);
    ~JournalKeeper();
    JournalKeeper(const JournalKeeper&) = delete;
    JournalKeeper& operator=(const JournalKeeper&) = delete;

    // The folder opened, and the games in play of copies that have ended since kept as
    // unfinished games; the newest of them can be resumed.
    void open();
    bool available() const { return folder_.has_value(); }

    // Before a message that may end the game in play (a menu command, a new board, the
    // window's end): its record up to now.
    void beforeLeaving(Pump& pump);
    // After every message and repaint the player's program took: what it was.
    enum class Seen {
        Other,  // a tick, a repaint
        Window, // a command, the window hidden or shown or closed: the game is written again
        Press,  // a press on the board or a key: the game is being played
    };
    void observe(const Program& program, Pump& pump, std::uint32_t now, Seen seen);

    // The game that was in play when the program last ended, if it was left unfinished.
    const std::optional<journal::Entry>& resumable() const { return resumable_; }
    // It goes on in the program: the game that was in play is kept as left, the unfinished
    // copy of the resumed one goes, and it is the game in play again, as first played.
    void resumed(const Program& program, Pump& pump, std::uint32_t now);

    // The game in play, as far as it has gone, or the last one.
    std::optional<journal::Entry> lastGame(Pump& pump) const;

    // Every kept game's file, and those that could not be read.
    std::vector<journal::StoredEntry> readAll(std::vector<journal::DamagedEntry>& failed) const;
    // Games from an export: those not kept yet are written; how many.
    std::size_t add(const std::vector<journal::Entry>& entries);
    // Waits until everything asked so far is written.
    void flush();

  private:
    struct Job {
        std::string name;                // empty: a flush mark
        std::optional<std::string> text; // none: remove the file
    };
    struct Current {
        journal::Entry entry;
        bool ended = false;
        // A game nobody pressed anything in was never played: it is not kept.
        bool pressed = false;
    };
    void post(Job job);
    void writeInPlay(Pump& pump);
    void keepCurrent();
    void run();

    std::function<void(const std::string&)> failed_;
    std::optional<JournalFolder> folder_;
    std::unique_ptr<HeldLock> lock_;
    std::string inPlayName_;
    std::uint32_t gamesSeen_ = 0;
    std::uint32_t lastWrite_ = 0;
    std::optional<Current> current_;
    std::optional<journal::Entry> resumable_;
    std::string resumableName_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    bool told_ = false;
    std::thread writer_;
};

} // namespace quorvel
