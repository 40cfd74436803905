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
#include "journal/keeper.h"
#include "journal/statistics.h"
#include "program/program.h"
#include "program/pump.h"

namespace quorvel {

class JournalKeeper final : public journal::OpenedKeeper, private journal::KeeperStore {
  public:
    // `failed` is called once, from the writing thread, with the first failure's reason.
    explicit JournalKeeper(std::function<void(const std::string&)> failed);
    ~JournalKeeper() override;
    JournalKeeper(const JournalKeeper&) = delete;
    JournalKeeper& operator=(const JournalKeeper&) = delete;

    // The folder opened, and the games in play of copies that have ended since kept as
    // unfinished games; the newest of them can be resumed.
    void open();
    // Every kept game's file, and those that could not be read.
    std::vector<journal::StoredEntry> readAll(std::vector<journal::DamagedEntry>& failed) const;
    // Games from an export: those not kept yet are written; how many.
    std::size_t add(const std::vector<journal::Entry>& entries);
    // Waits until everything asked so far is written.
    void flush();

  private:
    struct Job {
        std::string name;
        std::optional<std::string> text; // none: remove the file
    };
    void write(const std::string& name, const std::string& text) override { post({name, text}); }
    void remove(const std::string& name) override { post({name, std::nullopt}); }
    void post(Job job);
    void run();

    std::function<void(const std::string&)> failed_;
    std::optional<JournalFolder> folder_;
    std::unique_ptr<HeldLock> lock_;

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
