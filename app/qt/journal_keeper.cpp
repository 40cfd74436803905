// JournalKeeper: what the player's games leave in the journal's folder, and when.
#include "app/qt/journal_keeper.h"

#include <unistd.h>

namespace quorvel {

namespace {

// Turns requests to write or remove journal files into jobs that one background thread carries out
// in the journal's folder. open() first rescues games left by ended copies, working directly on
// the folder, and starts the thread last. From then on post() queues jobs and run() takes them
// from the front. mutex_ guards the queue and the busy and stopping flags, while folder_ is read
// without it and so must stay unchanged while the thread runs.
constexpr std::string_view IN_PLAY = "in-play-";
constexpr std::string_view IN_PLAY_TEXT = ".in-play";

} // namespace

JournalKeeper::JournalKeeper(std::function<void(const std::string&)> failed)
    : failed_(std::move(failed)) {}

// Setting the flag under the mutex keeps the writer from missing it between its check and its
// wait. The join lets jobs still queued be written first.
JournalKeeper::~JournalKeeper() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable())
        writer_.join();
}

void JournalKeeper::open() {
    std::string why;
    folder_ = JournalFolder::open(why);
    if (!folder_) {
        if (failed_)
            failed_(why);
        told_ = true;
        return;
    }
    std::vector<std::pair<journal::Entry, std::string>> left;
    // The games in play of copies that are gone: their locks are free. Each is kept as an
    // unfinished game; the newest can be resumed.
    for (const std::string& name : folder_->names(IN_PLAY_TEXT)) {
        if (name.substr(0, IN_PLAY.size()) != IN_PLAY)
            continue;
        // For "in-play-4242.in-play" the stem is "in-play-4242", and the lock beside it is
        // "in-play-4242.lock".
        const std::string stem = name.substr(0, name.size() - IN_PLAY_TEXT.size());
        const std::unique_ptr<HeldLock> gone = HeldLock::take(folder_->path(stem + ".lock"));
        if (!gone)
            continue;
        std::string text;
        if (folder_->read(name, journal::MAX_ENTRY_BYTES, text))
            continue;
        journal::ReadEntry read = journal::readEntry(text);
        if (read.entry) {
            const std::string kept = journal::entryFileName(*read.entry);
            // The kept copy is written before the in-play file is removed. If the write fails, the
            // in-play file stays and the next open() tries again.
            if (folder_->write(kept, journal::entryText(*read.entry)))
                continue;
            left.emplace_back(std::move(*read.entry), kept);
        }
        folder_->remove(name);
        folder_->remove(stem + ".lock");
    }
    const std::string stem = std::string(IN_PLAY) + std::to_string(::getpid());
    // Held as long as this object lives, so another copy's open() finds the lock taken and leaves
    // this game alone.
    lock_ = HeldLock::take(folder_->path(stem + ".lock"));
    keeper_.emplace(static_cast<journal::KeeperStore&>(*this), stem + std::string(IN_PLAY_TEXT));
    for (auto& [entry, name] : left)
        keeper_->setResumable(std::move(entry), std::move(name));
    // Last, since the thread uses folder_ at once; until it exists, post() drops what it is given.
    writer_ = std::thread([this] { run(); });
}

std::vector<journal::StoredEntry>
JournalKeeper::readAll(std::vector<journal::DamagedEntry>& failed) const {
    std::vector<journal::StoredEntry> stored;
    if (!folder_)
        return stored;
    for (const std::string& name : folder_->names(".txt")) {
        std::string text;
        if (const std::optional<std::string> why =
                folder_->read(name, journal::MAX_ENTRY_BYTES, text))
            failed.push_back({name, {0, *why}});
        else
            stored.push_back({name, std::move(text)});
    }
    return stored;
}

std::size_t JournalKeeper::add(const std::vector<journal::Entry>& entries) {
    std::vector<journal::DamagedEntry> ignored;
    std::vector<journal::Entry> kept;
    for (const journal::StoredEntry& item : readAll(ignored))
        if (journal::ReadEntry read = journal::readEntry(item.text); read.entry)
            kept.push_back(std::move(*read.entry));
    const std::vector<journal::Entry> added = journal::newEntries(kept, entries);
    // These writes are only queued; flush() waits for them to reach the folder.
    for (const journal::Entry& entry : added)
        post({journal::entryFileName(entry), journal::entryText(entry)});
    return added.size();
}

void JournalKeeper::post(Job job) {
    if (!writer_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        // Only the newest text of a file waiting to be written matters.
        bool replaced = false;
        for (Job& waiting : jobs_)
            if (!job.name.empty() && waiting.name == job.name) {
                // Three rewrites before the writer gets to them leave one job with the third text,
                // and a removal replaces a waiting write the same way. A job run() has already
                // taken is no longer in the queue, so newer text gets a job of its own.
                waiting.text = std::move(job.text);
                replaced = true;
            }
        if (!replaced)
            jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void JournalKeeper::flush() {
    if (!writer_.joinable())
        return;
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the last job leaves it before its file is written, and busy_
    // covers that gap.
    done_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void JournalKeeper::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Tests the queue and not stopping_, so a stop request still drains what is waiting.
        if (jobs_.empty()) // stopping, with everything written
            return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Released during the file work so that post() does not wait on the disk.
        lock.unlock();
        const std::optional<std::string> why =
            job.text ? folder_->write(job.name, *job.text) : folder_->remove(job.name);
        lock.lock();
        busy_ = false;
        if (why && !told_) {
            told_ = true;
            // Called with mutex_ held, so the callback must not call flush() or anything that
            // posts a job.
            if (failed_)
                failed_(*why);
        }
        if (jobs_.empty())
            done_.notify_all();
    }
}

} // namespace quorvel
