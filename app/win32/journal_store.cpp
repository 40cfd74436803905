// The journal's folder and the keeper's writes on Windows.
#include "app/win32/journal_store.h"

#include <algorithm>

#include "app/win32/replay_file.h"
#include "app/win32/win32_host.h"

namespace quorvel {

namespace {

// A game in play has two files with one stem. For process 1234, "in-play-1234.in-play" holds the
// game and "in-play-1234.lock" is held open while that copy runs. WinJournal::open both builds and
// takes apart these names.
constexpr std::string_view IN_PLAY = "in-play-";
constexpr std::string_view IN_PLAY_TEXT = ".in-play";

std::string reasonFor(const std::wstring& path, DWORD error) {
    return utf8(path) + ": " + utf8(systemReason(error));
}

// CreateDirectoryW makes only the last folder of a path, so JournalStore::open calls this for the
// parent first. "Already exists" is also the answer where a plain file has the name, hence the
// look at the attributes.
bool madeFolder(const std::wstring& dir, std::string& why) {
    if (CreateDirectoryW(dir.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) {
        const DWORD attributes = GetFileAttributesW(dir.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return true;
        why = utf8(dir) + ": not a folder";
        return false;
    }
    why = reasonFor(dir, GetLastError());
    return false;
}

} // namespace

std::optional<JournalStore> JournalStore::open(std::string& why) {
    // %APPDATA%, which every Windows from XP on sets for the user: the shell's own call
    // would load the shell's library into the program at every start.
    wchar_t data[MAX_PATH] = {};
    std::wstring dir;
    // The length is 0 when the variable is not set. When the buffer is too small it is the size
    // needed, and `data` holds no usable path, so both cases leave `dir` empty.
    if (const DWORD length = GetEnvironmentVariableW(L"APPDATA", data, MAX_PATH);
        length > 0 && length < MAX_PATH)
        dir = data;
    if (dir.empty()) {
        why = "no application data folder for quorvel's games";
        return std::nullopt;
    }
    dir += L"\\quorvel";
    if (!madeFolder(dir, why))
        return std::nullopt;
    dir += L"\\journal";
    if (!madeFolder(dir, why))
        return std::nullopt;
    return JournalStore(dir);
}

std::wstring JournalStore::path(const std::string& name) const {
    return dir_ + L"\\" + wide(name);
}

// As in remove and read, an empty result is success and a string is the reason for failure: `if
// (store_->write(...))` is the failing branch.
std::optional<std::string> JournalStore::write(const std::string& name,
                                               const std::string& text) const {
    const std::wstring file = path(name);
    if (const std::optional<std::wstring> error = writeReplayFile(file, text))
        return utf8(file) + ": " + utf8(*error);
    return std::nullopt;
}

std::optional<std::string> JournalStore::remove(const std::string& name) const {
    const std::wstring file = path(name);
    // A file already gone counts as removed, so removing one that was never written is no failure.
    if (!DeleteFileW(file.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND)
        return reasonFor(file, GetLastError());
    return std::nullopt;
}

std::optional<std::string> JournalStore::read(const std::string& name, std::string& text,
                                              Language language) const {
    const std::wstring file = path(name);
    if (const std::optional<std::wstring> error = readReplayFile(file, text, language))
        return utf8(file) + ": " + utf8(*error);
    // `text` is already filled here, so a caller must look at the result before using it.
    if (text.size() > journal::MAX_ENTRY_BYTES)
        return utf8(file) + ": larger than quorvel reads (" + std::to_string(text.size()) +
               " bytes)";
    return std::nullopt;
}

std::vector<std::string> JournalStore::names(const std::string& suffix) const {
    std::vector<std::string> found;
    WIN32_FIND_DATAW item{};
    HANDLE search = FindFirstFileW((dir_ + L"\\*").c_str(), &item);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    do {
        // This also drops "." and "..", which the search lists as folders.
        if (item.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        const std::string name = utf8(item.cFileName);
        // The name must be longer than the suffix, which also keeps the subtraction from wrapping.
        // For ".txt", "a.txt" is taken (5 > 4) and a bare ".txt" is not.
        if (name.size() > suffix.size() && name.front() != '.' &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            found.push_back(name);
    } while (FindNextFileW(search, &item));
    FindClose(search);
    std::sort(found.begin(), found.end());
    return found;
}

// Sharing of 0 makes a second open fail while the first handle lives. OPEN_ALWAYS makes a missing
// file, so a game whose lock file is gone can still be taken.
std::unique_ptr<HeldFile> HeldFile::take(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    // The constructor is private, out of std::make_unique's reach.
    return std::unique_ptr<HeldFile>(new HeldFile(file));
}

// Windows closes the handle of a process that ends without coming here, so a killed copy's lock is
// freed too.
HeldFile::~HeldFile() {
    CloseHandle(file_);
}

void WinJournal::open(std::optional<std::wstring> dir) {
    std::string why;
    if (dir)
        store_.emplace(std::move(*dir));
    else
        store_ = JournalStore::open(why);
    // With no store, `keeper_` stays empty: available() is false and the calls that go through the
    // keeper do nothing.
    if (!store_) {
        fail(why);
        return;
    }
    std::vector<std::pair<journal::Entry, std::string>> left;
    // The games in play of copies that are gone, whose locks are free: each is kept as an
    // unfinished game, and the newest can be resumed.
    for (const std::string& name : store_->names(std::string(IN_PLAY_TEXT))) {
        if (name.compare(0, IN_PLAY.size(), IN_PLAY) != 0)
            continue;
        const std::string stem = name.substr(0, name.size() - IN_PLAY_TEXT.size());
        // Getting the lock shows that the copy has ended. Holding it through this pass keeps
        // another starting copy from taking the same game.
        std::unique_ptr<HeldFile> gone = HeldFile::take(store_->path(stem + ".lock"));
        if (!gone)
            continue;
        std::string text;
        // A game that cannot be read keeps both its files, for a later start to try again.
        if (store_->read(name, text, language))
            continue;
        journal::ReadEntry read = journal::readEntry(text);
        if (read.entry) {
            const std::string kept = journal::entryFileName(*read.entry);
            // The kept game is written before the file in play is removed, so a failure or a kill
            // between the two leaves the game on disk.
            if (store_->write(kept, journal::entryText(*read.entry)))
                continue;
            left.emplace_back(std::move(*read.entry), kept);
        }
        store_->remove(name);
        // The lock file is open with no sharing, not even for deletion, so it must be closed
        // before it can be removed.
        gone.reset();
        store_->remove(stem + ".lock");
    }
    // Windows reuses process ids, so a dead copy's files may bear this one's stem. The loop comes
    // first: were this lock already held, take would fail there and the old game would be passed
    // over, to be written over later.
    const std::string stem = std::string(IN_PLAY) + std::to_string(GetCurrentProcessId());
    lock_ = HeldFile::take(store_->path(stem + ".lock"));
    // The keeper's writes and removals come back to this object, which queues them as jobs for
    // flush.
    keeper_.emplace(static_cast<journal::KeeperStore&>(*this), stem + std::string(IN_PLAY_TEXT));
    for (auto& [entry, name] : left)
        keeper_->setResumable(std::move(entry), std::move(name));
}

std::vector<journal::StoredEntry>
WinJournal::readAll(std::vector<journal::DamagedEntry>& failed) const {
    std::vector<journal::StoredEntry> stored;
    if (!store_)
        return stored;
    // Only what is on the disk is seen: a job still waiting in `jobs_` is not.
    for (const std::string& name : store_->names(".txt")) {
        std::string text;
        if (const std::optional<std::string> why = store_->read(name, text, language))
            failed.push_back({name, {0, *why}});
        else
            stored.push_back({name, std::move(text)});
    }
    return stored;
}

void WinJournal::post(Job job) {
    // Only the newest text of a file waiting to be written matters.
    for (Job& waiting : jobs_)
        if (waiting.name == job.name) {
            // The job keeps its place in the queue, and an empty text turns a waiting write into a
            // removal. Writes of A, B and A again leave A with its second text, then B. No wake is
            // needed, as one was given when the job was queued.
            waiting.text = std::move(job.text);
            return;
        }
    jobs_.push_back(std::move(job));
    if (wake_)
        wake_();
}

void WinJournal::flush() {
    while (!jobs_.empty() && store_) {
        // The job leaves the queue before it is tried, so one that fails is dropped and the loop
        // goes on to the next.
        const Job job = std::move(jobs_.front());
        jobs_.pop_front();
        if (const std::optional<std::string> why =
                job.text ? store_->write(job.name, *job.text) : store_->remove(job.name))
            fail(*why);
    }
}

void WinJournal::fail(const std::string& why) {
    if (told_)
        return;
    // Set before the call, so that a failure arising while `failed_` runs is not told as well.
    told_ = true;
    if (failed_)
        failed_(why);
}

} // namespace quorvel
