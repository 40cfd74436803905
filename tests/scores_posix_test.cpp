// The score file on disk: the exclusive open, another running copy, the XDG location.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/posix/posix_file.h"
#include "scores/high_scores.h"
#include "tests/support/score_fixture.h"

namespace quorvel::testing {
namespace {

// Runs the score code against real files in a fresh temporary directory, with forked processes
// acting as the other running copies. The score functions reach the file through a host whose open
// leads to openExclusive, so a test can step in before an open or while the name dialog is up, and
// can change how long an open waits. The helpers that read and write the bytes directly bypass
// that open and so work while a handle holds the file. A handle keeps its hold until it is
// destroyed or reset, so scopes decide when the next open can succeed. The path test works on the
// environment instead.
class ScoreDir : public Scores {
  protected:
    std::filesystem::path dir;

    class DirHost : public ScoreHost {
      public:
        std::string path;
        std::function<void()> beforeOpen; // runs before each open, as another copy might
        // The hook runs before openExclusive is called, so whatever it does to the file happens
        // while this open holds nothing yet.
        OpenedFile openScoreFile(FileOpen how) override {
            if (beforeOpen)
                beforeOpen();
            return openExclusive(path, how, wait);
        }
        // Kept per host, so a test can cut it to SHORT_WAIT when its own process is the holder, or
        // stretch it when only the contents matter.
        std::chrono::milliseconds wait{SCORE_FILE_WAIT_MS};
    } disk;

    // For files this process holds itself: no one will let go.
    static constexpr std::chrono::milliseconds SHORT_WAIT{50};

    void SetUp() override {
        Scores::SetUp();
        // A writable array, because mkdtemp puts the generated name over the X's in place.
        char pattern[] = "/tmp/quorvel-scores-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        dir = pattern;
        disk.path = (dir / "Quorvel.hsc").string();
    }
    void TearDown() override {
        Scores::TearDown();
        std::filesystem::remove_all(dir);
    }
    // A missing file reads as empty Bytes, the same as an empty one, so tests that care about the
    // difference look at the directory too.
    Bytes onDisk() const {
        std::ifstream in(disk.path, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void putOnDisk(const Bytes& bytes) const {
        std::ofstream out(disk.path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    // Runs `child` in a second process and waits for it.
    static void inAnotherProcess(const std::function<void()>& child) {
        // The child works on a copy of this process's memory: what it changes in globals or
        // captured variables never comes back, only what it writes to disk does.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            child();
            // Leaves without running the test program's exit handlers a second time. The parent
            // sees only the exit status, so a child that must report failure has to call _exit
            // with another value.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
};

TEST_F(ScoreDir, TheExclusiveOpen) {
    EXPECT_FALSE(openExclusive(disk.path, FileOpen::Existing));
    {
        // The braces end this handle's life before the reopen below, which would otherwise find
        // the file held.
        auto created = openExclusive(disk.path, FileOpen::CreateNew);
        ASSERT_TRUE(created);
        EXPECT_EQ(created->write("abcd", 4), 4u);
        EXPECT_TRUE(created->flush());
        // Both refusals come within one process, so the hold belongs to the open handle and not to
        // the process.
        EXPECT_FALSE(openExclusive(disk.path, FileOpen::Existing, SHORT_WAIT));
        EXPECT_FALSE(openExclusive(disk.path, FileOpen::CreateNew, SHORT_WAIT));
    }
    {
        auto again = openExclusive(disk.path, FileOpen::Existing);
        ASSERT_TRUE(again);
        char buffer[8] = {};
        EXPECT_EQ(again->read(buffer, 8), 4u);
        // The read stopped after the 4 bytes there were, so this write continues at offset 4 and
        // gives "abcdXY". In a file that already existed the bytes arrive without a flush.
        again->write("XY", 2);
    }
    EXPECT_EQ(onDisk(), (Bytes{'a', 'b', 'c', 'd', 'X', 'Y'}));
    EXPECT_EQ(
        (std::filesystem::status(disk.path).permissions() & std::filesystem::perms::others_write),
        std::filesystem::perms::none);
    EXPECT_FALSE(openExclusive(disk.path, FileOpen::CreateNew)) << "never made over a file";
    EXPECT_EQ(onDisk(), (Bytes{'a', 'b', 'c', 'd', 'X', 'Y'}));
}

// A new file is written under a name of its own and put in place whole at the flush; a kill
// before it leaves no file, and a file another copy made meanwhile is kept.
TEST_F(ScoreDir, ANewFileAppearsWholeOrNotAtAll) {
    // Lists everything in the directory, so a leftover under a temporary name is noticed as well
    // as the score file itself.
    const auto names = [&] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            found.push_back(entry.path().filename().string());
        return found;
    };
    const std::vector<std::string> justTheFile{"Quorvel.hsc"};
    {
        auto killed = openExclusive(disk.path, FileOpen::CreateNew);
        ASSERT_TRUE(killed);
        // Only 10 of the 52 bytes are written and the handle goes away without a flush, which must
        // also remove the file they were written to.
        killed->write(DEFAULT_FILE.data(), 10);
    }
    EXPECT_TRUE(names().empty());
    {
        auto beaten = openExclusive(disk.path, FileOpen::CreateNew);
        ASSERT_TRUE(beaten);
        // 52 bytes are 2 of header, three records of 14 (a 4-byte score and a 10-byte name) and
        // two 4-byte settings words. The write succeeds because the clash over the name only shows
        // at the flush.
        EXPECT_EQ(beaten->write(DEFAULT_FILE.data(), DEFAULT_FILE.size()), 52u);
        putOnDisk(scoreFile(THREE, IDM_HARD, IDM_SOUND_OFF));
        EXPECT_FALSE(beaten->flush());
    }
    EXPECT_EQ(onDisk(), scoreFile(THREE, IDM_HARD, IDM_SOUND_OFF));
    EXPECT_EQ(names(), justTheFile);
    std::filesystem::remove(disk.path);
    auto made = openExclusive(disk.path, FileOpen::CreateNew);
    ASSERT_TRUE(made);
    made->write(DEFAULT_FILE.data(), DEFAULT_FILE.size());
    EXPECT_FALSE(std::filesystem::exists(disk.path));
    EXPECT_TRUE(made->flush());
    EXPECT_EQ(onDisk(), DEFAULT_FILE);
    EXPECT_EQ(names(), justTheFile);
    // Putting the file in place does not give up the hold: the handle that made it still keeps
    // others out.
    EXPECT_FALSE(openExclusive(disk.path, FileOpen::Existing, SHORT_WAIT)) << "still held";
}

// A read-only open shares the file with readers only: a writer waits for it, and it waits
// for a writer.
TEST_F(ScoreDir, AReadOnlyOpenSharesWithReadersOnly) {
    putOnDisk(DEFAULT_FILE);
    {
        auto reader = openExclusive(disk.path, FileOpen::ReadOnly);
        ASSERT_TRUE(reader);
        // This second reader is a temporary that is gone at the end of the statement, so the
        // writer below is refused because of `reader` alone.
        EXPECT_TRUE(openExclusive(disk.path, FileOpen::ReadOnly, SHORT_WAIT));
        const OpenedFile writer = openExclusive(disk.path, FileOpen::Existing, SHORT_WAIT);
        EXPECT_EQ(writer.fault(), FileFault::HeldElsewhere);
        EXPECT_EQ(reader->write("x", 1), 0u);
        EXPECT_NE(reader->fault(), FileFault::None);
    }
    auto writer = openExclusive(disk.path, FileOpen::Existing);
    ASSERT_TRUE(writer);
    EXPECT_EQ(openExclusive(disk.path, FileOpen::ReadOnly, SHORT_WAIT).fault(),
              FileFault::HeldElsewhere);
    EXPECT_EQ(onDisk(), DEFAULT_FILE);
}

// Another copy holds the file for a moment: the open waits for it instead of giving up,
// but only for a bounded time.
TEST_F(ScoreDir, AnotherHolderIsWaitedForABoundedTime) {
    putOnDisk(scoreFile(THREE, IDM_HARD, IDM_SOUND_OFF));
    // The pipe lets the child say that it holds the file; without it the parent might open first
    // and never have to wait.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        auto file = openExclusive(disk.path, FileOpen::Existing);
        const char byte = file ? 1 : 0;
        if (write(ready[1], &byte, 1) != 1)
            _exit(1);
        // Must stay shorter than the host's default wait, or the load below gives up. _exit runs
        // no destructors; the system closes the descriptor and so ends the hold.
        usleep(300 * 1000);
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 1);
    loadSettings(disk);
    // Hard can only have come from the file: a load that gave up would have left Normal.
    EXPECT_EQ(currentDifficulty, IDM_HARD);
    int status = 0;
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    close(ready[0]);
    close(ready[1]);

    auto mine = openExclusive(disk.path, FileOpen::Existing);
    ASSERT_TRUE(mine);
    EXPECT_FALSE(openExclusive(disk.path, FileOpen::Existing, SHORT_WAIT));
}

// Holder and loader share one process here, so a refused load and a successful one can be compared
// on the same file just by dropping the handle.
TEST_F(ScoreDir, AFileHeldByAnotherCopyIsLeftAlone) {
    putOnDisk(scoreFile(THREE, IDM_HARD, IDM_SOUND_OFF));
    auto held = openExclusive(disk.path, FileOpen::Existing);
    ASSERT_TRUE(held);
    disk.wait = SHORT_WAIT;
    loadSettings(disk); // cannot open, must not create: defaults, file intact
    EXPECT_EQ(currentDifficulty, IDM_NORMAL);
    EXPECT_EQ(onDisk(), scoreFile(THREE, IDM_HARD, IDM_SOUND_OFF));
    held.reset();
    loadSettings(disk);
    EXPECT_EQ(currentDifficulty, IDM_HARD);
}

// Two copies start and quit on one file over and over: the table comes through whole.
TEST_F(ScoreDir, TwoCopiesStartingAndQuittingKeepTheTable) {
    const Bytes full = scoreFile(THREE, IDM_HARD, IDM_SOUND_OFF);
    putOnDisk(full);
    std::vector<pid_t> copies;
    for (int copy = 0; copy < 2; ++copy) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            DirHost mine;
            mine.path = disk.path;
            // What is tested is the table, not the bound: a busy disk's sync may outlast it.
            mine.wait = std::chrono::seconds(30);
            for (int round = 0; round < 300; ++round) {
                // Each round writes back the settings it has just read, so 600 saves from the two
                // copies must leave the bytes as they were. A load or save that met a half-written
                // file would show in the final comparison.
                loadSettings(mine);
                saveSettings(mine);
            }
            _exit(0);
        }
        copies.push_back(pid);
    }
    // Both children must have ended before the file is compared, since either may still be
    // rewriting it.
    for (const pid_t pid : copies) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(onDisk(), full);
}

TEST_F(ScoreDir, AnUnwritableDirectoryMeansDefaults) {
    putOnDisk({});
    disk.path = disk.path + "/below-a-file/Quorvel.hsc";
    loadSettings(disk);
    EXPECT_EQ(currentDifficulty, IDM_NORMAL);
    EXPECT_EQ(currentSound, IDM_SOUND_ON);
    showHighScores(disk);
    EXPECT_EQ(disk.boxTexts.back(), formatTable(defaultTable()));
    enterHighScore(disk, 10);
    EXPECT_EQ(disk.count("dialog"), 0);
    EXPECT_EQ(disk.boxTexts.back(),
              "The score could not be saved.\n   No score file can be made in its folder.");
    saveSettings(disk);
}

// Another user's file that this user may not read: its table is not three nobodies, and the
// 92 that would have ranked second is told lost, not dropped. Needs a second user, which
// only root can become.
TEST_F(ScoreDir, AnotherUsersUnreadableFileIsToldNotTakenForDefaults) {
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() != 0 || !nobody || nobody->pw_uid == 0)
        GTEST_SKIP() << "needs root and a user 'nobody' to read another user's file as";
    const Bytes theirs = scoreFile({{500, "Bob"}, {80, "Cy"}, {40, "Di"}}, IDM_HARD, IDM_SOUND_ON);
    putOnDisk(theirs);
    ASSERT_EQ(chmod(disk.path.c_str(), 0600), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
            _exit(10);
        loadSettings(disk);
        if (loaded.fault != FileFault::NoPermission || currentDifficulty != IDM_NORMAL)
            _exit(11);
        const std::string why = "\n   You have no permission to read the score file.";
        showHighScores(disk);
        if (disk.boxTexts.back() != "The high scores could not be read." + why)
            _exit(12);
        enterHighScore(disk, 92);
        if (disk.boxTexts.back() != "The score could not be saved." + why || disk.count("dialog"))
            _exit(13);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no second user, 11: load, 12: table, 13: entry";
    EXPECT_EQ(onDisk(), theirs);
}

// A kill between the link and the removal of the other name leaves that name behind; the
// next start removes it once its process is gone, and only then.
TEST_F(ScoreDir, LeftoversOfAGoneCopyAreRemoved) {
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::vector<std::string> names = {
        "Quorvel.hsc.new-" + std::to_string(gone), "Quorvel.hsc.new-" + std::to_string(getppid()),
        "Quorvel.hsc.new-x1", "Other.new-" + std::to_string(gone)};
    for (const std::string& name : names)
        std::ofstream(dir / name) << "x";
    removeLeftovers(disk.path);
    for (const std::string& name : names)
        EXPECT_EQ(std::filesystem::exists(dir / name), name != names[0]) << name;
}

// Another copy enters its own score while this one's dialog is open: both survive.
TEST_F(ScoreDir, AScoreWrittenWhileTheDialogIsOpenIsKept) {
    putOnDisk(scoreFile(THREE, IDM_EASY, IDM_SOUND_ON));
    disk.whileAsking = [&] {
        inAnotherProcess([&] {
            // The child inherits this copy's globals through the fork, so it sets its own name and
            // options first; this copy's values are untouched by that.
            lastPlayerName.fill(0);
            DirHost otherDisk;
            otherDisk.path = disk.path;
            otherDisk.names.push_back("other");
            currentDifficulty = IDM_HARD;
            currentSound = IDM_SOUND_OFF;
            enterHighScore(otherDisk, 500);
            saveSettings(otherDisk);
        });
    };
    disk.names.push_back("mine");
    enterHighScore(disk, 250);
    // The child's 500 pushes carol's 100 out, leaving 500, 300, 200. The 250 is then ranked
    // against that table and not the one read before the dialog, so it takes third place and bob's
    // 200 drops out.
    EXPECT_EQ(recordsOf(onDisk()),
              (std::vector<Record>{{500, "other"}, {300, "alice"}, {250, "mine"}}));
    // The settings are those the child saved: entering a score puts back the words found in the
    // file, not this copy's own.
    EXPECT_EQ(onDisk(),
              scoreFile({{500, "other"}, {300, "alice"}, {250, "mine"}}, IDM_HARD, IDM_SOUND_OFF));
    EXPECT_EQ(disk.boxTexts.back(), " 1 :  500 : other\n 2 :  300 : alice\n 3 :  250 : mine");
}

// When the other copy's scores leave this one out, nothing is written and the player sees
// the table as it now stands.
TEST_F(ScoreDir, SavingTheSettingsKeepsEveryScoreAnotherCopyEntered) {
    putOnDisk(scoreFile(THREE, IDM_EASY, IDM_SOUND_ON));
    std::vector<std::uint32_t> theirs;
    disk.beforeOpen = [&] {
        // 500, then 501 and so on, one for each open the save makes, so each goes straight to
        // first place. The table has three places, so all of them can be found afterwards only if
        // the save opens the file at most three times.
        const std::uint32_t score = 500 + static_cast<std::uint32_t>(theirs.size());
        // Recorded here and not in the child, whose copy of the list is lost when it exits.
        theirs.push_back(score);
        inAnotherProcess([&] {
            DirHost other;
            other.path = disk.path;
            other.names.push_back("other");
            NameField name{};
            quorvel::enterHighScore(other, {score, IDM_EASY, IDM_SOUND_ON}, name);
        });
    };
    currentDifficulty = IDM_HARD;
    currentSound = IDM_SOUND_OFF;
    saveSettings(disk);
    disk.beforeOpen = nullptr;
    // Without at least one open the hook would never have run and the loop below would check
    // nothing.
    ASSERT_FALSE(theirs.empty());
    const std::vector<Record> onFile = recordsOf(onDisk());
    for (std::uint32_t score : theirs)
        EXPECT_NE(std::find(onFile.begin(), onFile.end(), Record{score, "other"}), onFile.end())
            << score << " was lost";
    // And the settings are this copy's: the words after a header with no records.
    const Bytes settings = scoreFile({}, IDM_HARD, IDM_SOUND_OFF);
    // The settings start at byte 44, after 2 of header and 3 records of 14. An image built with no
    // records has them at byte 2.
    const Bytes now = onDisk();
    EXPECT_EQ(Bytes(now.begin() + 44, now.end()), Bytes(settings.begin() + 2, settings.end()));
}

TEST_F(ScoreDir, AScorePushedOutMeanwhileIsNotEntered) {
    putOnDisk(scoreFile(THREE, IDM_EASY, IDM_SOUND_ON));
    const Bytes theirs = scoreFile({{900, "x"}, {800, "y"}, {700, "z"}}, IDM_HARD, IDM_SOUND_ON);
    disk.whileAsking = [&] {
        inAnotherProcess([&] {
            auto file = openExclusive(disk.path, FileOpen::Existing);
            if (!file || file->write(theirs.data(), theirs.size()) != theirs.size())
                _exit(1);
        });
    };
    disk.names.push_back("mine");
    enterHighScore(disk, 250);
    EXPECT_EQ(onDisk(), theirs);
    EXPECT_EQ(disk.boxTexts.back(), "Another copy of quorvel stored higher scores meanwhile, so "
                                    "this score no longer enters the table.\n\n"
                                    " 1 :  900 : x\n 2 :  800 : y\n 3 :  700 : z");
}

// While the other copy holds the file, nothing it wrote is lost, and the player is told.
TEST_F(ScoreDir, AFileHeldAtWritingTimeIsNotOverwritten) {
    putOnDisk(scoreFile(THREE, IDM_EASY, IDM_SOUND_ON));
    disk.wait = SHORT_WAIT;
    // Declared outside the hook so that the hold outlasts the dialog and is still there when the
    // score is to be written.
    OpenedFile held;
    disk.whileAsking = [&] { held = openExclusive(disk.path, FileOpen::Existing); };
    disk.names.push_back("mine");
    enterHighScore(disk, 250);
    // The hook could open the file, which shows that nothing keeps it held while the player types
    // a name.
    ASSERT_TRUE(held);
    EXPECT_EQ(onDisk(), scoreFile(THREE, IDM_EASY, IDM_SOUND_ON));
    EXPECT_EQ(disk.boxTexts.back(),
              "The score could not be saved.\n   Another copy of quorvel holds the file.");
}

TEST(XdgScorePath, WhereTheDesktopKeepsTheFile) {
    char pattern[] = "/tmp/quorvel-xdg-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    const std::filesystem::path root = pattern;
    const std::string home = (root / "home").string();
    // Copies the value, since a later setenv may invalidate the pointer from getenv, and keeps a
    // variable that is unset apart from one that is empty.
    const auto saved = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto savedHome = saved("HOME"), savedXdg = saved("XDG_DATA_HOME");
    setenv("HOME", home.c_str(), 1);

    struct Case {
        const char* xdg; // nullptr: unset
        std::string want;
    };
    // Only an absolute XDG_DATA_HOME counts; unset, empty and relative values all fall back to
    // .local/share under HOME.
    const Case cases[] = {
        {nullptr, home + "/.local/share/quorvel/Quorvel.hsc"},
        {"", home + "/.local/share/quorvel/Quorvel.hsc"},
        {"relative/data", home + "/.local/share/quorvel/Quorvel.hsc"},
        {"/somewhere/data", "/somewhere/data/quorvel/Quorvel.hsc"},
    };
    for (const Case& c : cases) {
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(xdgScoreFilePath(false), c.want);
    }
    EXPECT_FALSE(std::filesystem::exists(home)) << "only asking makes no directory";

    const std::string data = (root / "data").string();
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    // With true the directories are made as well: neither data nor quorvel below it existed before
    // this call.
    EXPECT_EQ(xdgScoreFilePath(true), data + "/quorvel/Quorvel.hsc");
    struct stat info {};
    ASSERT_EQ(stat((data + "/quorvel").c_str(), &info), 0);
    // The mask leaves only the permission bits: the directory is open to its owner and to no one
    // else.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A plain file as the data directory means nothing can be created below it, so the call yields
    // no path.
    std::ofstream(root / "file").put('x');
    setenv("XDG_DATA_HOME", (root / "file").c_str(), 1);
    EXPECT_FALSE(xdgScoreFilePath(true));
    unsetenv("XDG_DATA_HOME");
    // A relative HOME would put the file under wherever the program was started.
    for (const char* badHome : {"", "relative/home", "."}) {
        // XDG_DATA_HOME is unset at this point, so HOME alone decides and there is nothing left to
        // fall back on.
        setenv("HOME", badHome, 1);
        EXPECT_FALSE(xdgScoreFilePath(false)) << "HOME=" << badHome;
    }
    unsetenv("HOME");
    EXPECT_FALSE(xdgScoreFilePath(false));
    // A relative HOME does no harm while XDG_DATA_HOME is absolute, because HOME is then not
    // needed.
    setenv("HOME", "relative/home", 1);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    EXPECT_EQ(xdgScoreFilePath(false), data + "/quorvel/Quorvel.hsc");
    std::filesystem::remove_all(root);
    for (const auto& [name, value] :
         {std::pair{"HOME", savedHome}, std::pair{"XDG_DATA_HOME", savedXdg}})
        if (value)
            setenv(name, value->c_str(), 1);
}

} // namespace
} // namespace quorvel::testing
