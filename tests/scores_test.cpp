// The score file, the saved settings, the high-score table and the name entry.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "program/program.h"
#include "scores/high_scores.h"
#include "tests/support/score_fixture.h"

namespace quorvel::testing {
namespace {

TEST_F(Scores, FirstRunCreatesTheDefaultFile) {
    loadSettings(host);
    ASSERT_TRUE(host.scoreFile);
    EXPECT_EQ(*host.scoreFile, DEFAULT_FILE);
    EXPECT_EQ(host.scoreFile->size(), 52u);
    EXPECT_EQ(currentDifficulty, IDM_NORMAL);
    EXPECT_EQ(currentSound, IDM_SOUND_ON);
}

// No file, and none can be made: the table shown is the default one, and every game that
// would have entered it is told why its score is not kept, never a silent end. A file
// deleted during a run that made one keeps its silence.
TEST_F(Scores, NoFileAndNoWayToMakeOneIsToldWhenAScoreWouldEnter) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* reason;
        // The fake keeps a file it made but could not write whole; the hosts never link one.
        bool madeButNotPlaced = false;
    };
    const Case cases[] = {
        {"no place at all", [&] { host.failOpen = true; },
         "No score file can be made in its folder."},
        {"a read-only folder", [&] { host.createFault = FileFault::FolderLocked; },
         "No score file can be made in its folder."},
        {"the creating write on a full disk",
         [&] {
             host.faults = {FileFault::DiskFull, std::nullopt, 0, false, true};
         },
         "The disk is full.", true},
        {"its flush failing",
         [&] {
             host.faults = {FileFault::DeviceError, std::nullopt, 1};
         },
         "The disk reported an error.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.failOpen = false;
        host.createFault.reset();
        host.faults = {};
        host.scoreFile.reset();
        host.boxTexts.clear();
        host.clearLog();
        c.arrange();
        loadSettings(host);
        if (c.madeButNotPlaced)
            host.scoreFile.reset();
        EXPECT_FALSE(loaded.fromFile());
        EXPECT_EQ(currentDifficulty, IDM_NORMAL);
        EXPECT_EQ(currentSound, IDM_SOUND_ON);
        finish(0, "x");
        EXPECT_TRUE(host.boxTexts.empty()) << "a score of 0 never enters";
        finish(92, "x");
        EXPECT_EQ(host.count("dialog"), 0);
        EXPECT_EQ(lastBox(), std::string("The score could not be saved.\n   ") + c.reason);
        showHighScores(host);
        EXPECT_EQ(lastBox(), " 1 :    0 : nobody\n 2 :    0 : nobody\n 3 :    0 : nobody");
    }
}

// A file that exists but cannot be had at start (another copy held it past the wait) is
// neither emptied nor filled with the defaults: the run plays with the defaults and writes
// no options over the file's own, neither when one is chosen nor at the end.
TEST_F(Scores, AFileRefusedAtStartIsLeftAsItIs) {
    const Bytes full = scoreFile(THREE, IDM_HARD, IDM_SOUND_OFF);
    host.scoreFile = full;
    int opens = 0;
    host.beforeOpen = [&](FileOpen) { return ++opens == 1; };
    Program run;
    ASSERT_TRUE(run.onCreate(host));
    EXPECT_EQ(run.currentDifficulty(), IDM_NORMAL);
    EXPECT_EQ(run.currentSound(), IDM_SOUND_ON);
    // The first choice says the options will be lost, once in the run.
    run.onCommand(host, IDM_EASY);
    EXPECT_EQ(host.boxTexts, std::vector<std::string>{"The options will not be kept after "
                                                      "quorvel ends.\n   Another copy of "
                                                      "quorvel holds the file."});
    run.onCommand(host, IDM_SOUND_OFF);
    EXPECT_EQ(host.boxTexts.size(), 1u);
    run.onDestroy(host);
    run.afterMessageLoop(host);
    EXPECT_EQ(*host.scoreFile, full);
    EXPECT_TRUE(host.fileLog.empty());

    Program next;
    ASSERT_TRUE(next.onCreate(host));
    EXPECT_EQ(next.currentDifficulty(), IDM_HARD);
    EXPECT_EQ(next.currentSound(), IDM_SOUND_OFF);
}

// Another copy enters a score between this run's start and its end: the save rewrites what
// the file holds at that moment, so the score stays. Every write is the whole file at once,
// then a flush, so a kill in between leaves the old bytes or the new, never a mix.
TEST_F(Scores, AFileChangedBetweenTwoOpensKeepsTheChange) {
    loadSettings(host);
    EXPECT_EQ(host.fileLog, (std::vector<std::string>{"write 52", "flush"}));
    const std::vector<Record> theirs = {{900, "other"}, {0, "nobody"}, {0, "nobody"}};
    host.beforeOpen = [&](FileOpen) {
        host.scoreFile = scoreFile(theirs, IDM_HARD, IDM_SOUND_OFF);
        return false;
    };
    host.fileLog.clear();
    currentSound = IDM_SOUND_OFF;
    saveSettings(host);
    EXPECT_EQ(*host.scoreFile, scoreFile(theirs, IDM_NORMAL, IDM_SOUND_OFF));
    EXPECT_EQ(host.fileLog, (std::vector<std::string>{"write 52", "flush"}));

    host.fileLog.clear();
    finish(500, "me");
    EXPECT_EQ(recordsOf(*host.scoreFile),
              (std::vector<Record>{{900, "other"}, {500, "me"}, {0, "nobody"}}));
    EXPECT_EQ(host.fileLog, (std::vector<std::string>{"write 52", "flush"}));
}

TEST_F(Scores, EachBadSettingsWordIsReplacedOnItsOwn) {
    struct Case {
        std::uint32_t difficulty, sound;
        std::int32_t wantDifficulty, wantSound;
    };
    const Case cases[] = {
        {0, IDM_SOUND_OFF, IDM_NORMAL, IDM_SOUND_OFF},
        {IDM_HARD, 0, IDM_HARD, IDM_SOUND_ON},
        {IDM_EASY, 12345, IDM_EASY, IDM_SOUND_ON},
        {IDM_SOUND_ON, IDM_EASY, IDM_NORMAL, IDM_SOUND_ON},
        {IDM_EASY - 1, IDM_SOUND_OFF + 1, IDM_NORMAL, IDM_SOUND_ON},
        {0xFFFFFFFF, 0x80000000, IDM_NORMAL, IDM_SOUND_ON},
        {IDM_HARD | 0x10000, IDM_SOUND_OFF | 0x10000, IDM_NORMAL, IDM_SOUND_ON},
    };
    for (const Case& c : cases) {
        const Bytes file = scoreFile(THREE, c.difficulty, c.sound);
        host.scoreFile = file;
        currentDifficulty = currentSound = 0;
        loadSettings(host);
        EXPECT_EQ(currentDifficulty, c.wantDifficulty) << c.difficulty;
        EXPECT_EQ(currentSound, c.wantSound) << c.sound;
        EXPECT_EQ(*host.scoreFile, file) << "loading corrects nothing in the file";
    }
}

// A file cut short behaves as if laid over what the reads held: the default table for the
// records, and the 0 held before loading for the settings words.
TEST_F(Scores, EveryShortLength) {
    const std::vector<Record> names = {{0x01020304, "alice"}, {77, "bob"}, {5, "carolinex"}};
    const Bytes full = scoreFile(names, IDM_HARD, IDM_SOUND_OFF, 0xABCD);
    for (std::size_t length = 0; length < 52; ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        const Bytes cut(full.begin(), full.begin() + length);
        Bytes overRecords = DEFAULT_FILE, overZeros = DEFAULT_FILE;
        std::fill(overZeros.begin() + 44, overZeros.end(), 0);
        std::copy(cut.begin(), cut.end(), overRecords.begin());
        std::copy(cut.begin(), cut.end(), overZeros.begin());

        host.scoreFile = cut;
        currentDifficulty = currentSound = 0;
        loadSettings(host);
        const auto word = [&](std::size_t at) {
            std::int32_t v = 0;
            std::memcpy(&v, &overZeros[at], 4);
            return v;
        };
        const bool hardWhole = word(44) == IDM_HARD, offWhole = word(48) == IDM_SOUND_OFF;
        EXPECT_EQ(currentDifficulty, hardWhole ? IDM_HARD : IDM_NORMAL);
        EXPECT_EQ(currentSound, offWhole ? IDM_SOUND_OFF : IDM_SOUND_ON);
        EXPECT_EQ(*host.scoreFile, cut);

        showHighScores(host);
        const auto shown = recordsOf(overRecords);
        ScoreTable expected;
        for (std::size_t i = 0; i < 3; ++i)
            expected[i] = {shown[i].score, nameField(shown[i].name)};
        EXPECT_EQ(lastBox(), formatTable(expected));

        saveSettings(host);
        Bytes saved = overRecords;
        saved[0] = 16;
        saved[1] = 0;
        std::copy_n(scoreFile({}, currentDifficulty, currentSound).begin() + 2, 8,
                    saved.begin() + 44);
        EXPECT_EQ(*host.scoreFile, saved);
    }
    // Half a word over the 0 held can still be a valid id: 0x8008 is Hard.
    host.scoreFile = Bytes(full.begin(), full.begin() + 46);
    currentDifficulty = currentSound = 0;
    loadSettings(host);
    EXPECT_EQ(currentDifficulty, IDM_HARD);
    EXPECT_EQ(currentSound, IDM_SOUND_ON);
}

TEST_F(Scores, SavingRewritesOnlyTheHeaderAndTheSettings) {
    Bytes file = scoreFile(THREE, IDM_EASY, IDM_SOUND_OFF, 0x7777);
    file[2 + 4 + 6] = 'Z'; // bytes after a terminator pass through
    host.scoreFile = file;
    loadSettings(host);
    currentDifficulty = IDM_HARD;
    currentSound = IDM_SOUND_ON;
    saveSettings(host);
    const Bytes& saved = *host.scoreFile;
    ASSERT_EQ(saved.size(), 52u);
    EXPECT_EQ(saved[0], 16);
    EXPECT_EQ(saved[1], 0);
    EXPECT_TRUE(std::equal(saved.begin() + 2, saved.begin() + 44, file.begin() + 2));
    const Bytes settings = scoreFile({}, IDM_HARD, IDM_SOUND_ON);
    EXPECT_EQ(Bytes(saved.begin() + 44, saved.end()), Bytes(settings.begin() + 2, settings.end()));
}

TEST_F(Scores, ALongerFileKeepsItsTail) {
    Bytes file = scoreFile(THREE, IDM_EASY, IDM_SOUND_OFF);
    const std::string tail = "whatever follows the table";
    file.insert(file.end(), tail.begin(), tail.end());
    host.scoreFile = file;
    loadSettings(host);
    currentDifficulty = IDM_HARD;
    saveSettings(host);
    finish(1000, "dave");
    ASSERT_EQ(host.scoreFile->size(), file.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), host.scoreFile->end() - tail.size()));
    EXPECT_EQ(recordsOf(*host.scoreFile),
              (std::vector<Record>{{1000, "dave"}, {300, "alice"}, {200, "bob"}}));
}

TEST_F(Scores, AFileDeletedDuringTheRunIsNotMadeAgain) {
    loadSettings(host);
    host.scoreFile.reset();
    currentDifficulty = IDM_HARD;
    saveSettings(host);
    EXPECT_FALSE(host.scoreFile);
    loadSettings(host);
    EXPECT_EQ(*host.scoreFile, DEFAULT_FILE);
}

TEST(RankRule, StrictlyBelowAndUnsigned) {
    struct Case {
        std::vector<std::uint32_t> stored;
        std::uint32_t score;
        std::optional<std::size_t> place;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, std::nullopt},
        {{0, 0, 0}, 1, 0},
        {{300, 200, 100}, 301, 0},
        {{300, 200, 100}, 300, 1},
        {{300, 200, 100}, 200, 2},
        {{300, 200, 100}, 100, std::nullopt},
        {{300, 200, 100}, 99, std::nullopt},
        // Stored scores compare as unsigned, however they print.
        {{0x80000000, 0, 0}, 5, 1},
        {{0x80000000, 0, 0}, 0x80000001, 0},
    };
    for (const Case& c : cases) {
        ScoreTable table = defaultTable();
        for (std::size_t i = 0; i < 3; ++i)
            table[i].score = c.stored[i];
        EXPECT_EQ(rankFor(table, c.score), c.place) << c.score;
    }
}

TEST_F(Scores, EntriesShiftDownAndTheLastDropsOut) {
    struct Case {
        std::uint32_t score;
        std::vector<Record> after;
    };
    const Case cases[] = {
        {400, {{400, "dave"}, {300, "alice"}, {200, "bob"}}},
        {250, {{300, "alice"}, {250, "dave"}, {200, "bob"}}},
        {200, {{300, "alice"}, {200, "bob"}, {200, "dave"}}},
        {101, {{300, "alice"}, {200, "bob"}, {101, "dave"}}},
    };
    for (const Case& c : cases) {
        const Bytes file = scoreFile(THREE, IDM_EASY, 999);
        host.scoreFile = file;
        finish(c.score, "dave");
        EXPECT_EQ(recordsOf(*host.scoreFile), c.after) << c.score;
        // The settings words go back exactly as they were, unchecked.
        EXPECT_TRUE(std::equal(file.begin() + 44, file.end(), host.scoreFile->begin() + 44));
        std::string text;
        for (std::size_t i = 0; i < 3; ++i) {
            char line[64];
            std::snprintf(line, sizeof line, "%s %zu : %4u : %s", i ? "\n" : "", i + 1,
                          c.after[i].score, c.after[i].name.c_str());
            text += line;
        }
        EXPECT_EQ(lastBox(), text);
    }
}

TEST_F(Scores, AScoreThatBeatsNoOneAsksNothing) {
    for (std::uint32_t score : {0u, 100u}) {
        host.scoreFile = scoreFile(THREE, IDM_EASY, IDM_SOUND_ON);
        const Bytes before = *host.scoreFile;
        finish(score, "dave");
        EXPECT_EQ(*host.scoreFile, before);
    }
    host.scoreFile = DEFAULT_FILE;
    finish(0, "dave");
    EXPECT_EQ(host.count("dialog"), 0);
    EXPECT_TRUE(host.boxTexts.empty());
}

TEST_F(Scores, TheNameDialogAcrossARun) {
    host.scoreFile = DEFAULT_FILE;
    // First game: Cancel; the empty name takes the place and the line ends with ": ".
    finish(50, std::nullopt);
    EXPECT_EQ(host.prefills.back(), "");
    EXPECT_EQ(lastBox(), " 1 :   50 : \n 2 :    0 : nobody\n 3 :    0 : nobody");
    // OK sets the name, which pre-fills the dialogs after it; Cancel then keeps it.
    finish(60, "erin");
    finish(70, std::nullopt);
    EXPECT_EQ(host.prefills, (std::vector<std::string>{"", "", "erin"}));
    EXPECT_EQ(recordsOf(*host.scoreFile),
              (std::vector<Record>{{70, "erin"}, {60, "erin"}, {50, ""}}));
    // An OK with an empty edit confirms the empty name.
    finish(80, "");
    finish(90, std::nullopt);
    EXPECT_EQ(host.prefills.back(), "");
    EXPECT_EQ(recordsOf(*host.scoreFile)[0], (Record{90, ""}));
}

TEST_F(Scores, NamesAreCutToNineBytesOnACharacterBoundary) {
    struct Case {
        std::string typed, stored;
    };
    const Case cases[] = {
        {"abcdefghijkl", "abcdefghi"},
        {"abcdefghi", "abcdefghi"},
        {"abcdefgh\xC3\xA9", "abcdefgh"},   // é would end at byte 10
        {"abcdefg\xE3\x81\x82", "abcdefg"}, // あ likewise
        {"ab\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82", "ab\xE3\x81\x82\xE3\x81\x82"},
        {"\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2z", "\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2z"},
    };
    for (const Case& c : cases) {
        host.scoreFile = DEFAULT_FILE;
        finish(10, c.typed);
        const Bytes& file = *host.scoreFile;
        std::string field(file.begin() + 6, file.begin() + 16);
        std::string want = c.stored;
        want.resize(10, '\0');
        EXPECT_EQ(field, want) << c.typed;
        EXPECT_EQ(std::string(lastPlayerName.data()), c.stored);
    }
}

TEST(TableText, FormatsAsSignedAndNeverReadsPastANameField) {
    ScoreTable table = defaultTable();
    EXPECT_EQ(formatTable(table), " 1 :    0 : nobody\n 2 :    0 : nobody\n 3 :    0 : nobody");
    table[0] = {0xFFFFFFFF, nameField("neg")};
    table[1] = {0x80000000, {}};
    std::memcpy(table[1].name.data(), "0123456789", 10); // no terminator
    table[2] = {123456, nameField("x")};
    EXPECT_EQ(formatTable(table),
              " 1 :   -1 : neg\n 2 : -2147483648 : 0123456789\n 3 : 123456 : x");
}

// The entry is not shown in a table as if it were kept.
TEST_F(Scores, WhenTheSecondOpenFailsThePlayerIsToldTheScoreIsNotSaved) {
    host.scoreFile = scoreFile(THREE, IDM_EASY, IDM_SOUND_ON);
    const Bytes before = *host.scoreFile;
    host.whileAsking = [&] { host.failOpen = true; };
    finish(250, "dave");
    EXPECT_EQ(*host.scoreFile, before);
    EXPECT_EQ(lastBox(), "The score could not be saved.\n   The score file is gone.");
    EXPECT_EQ(host.log.back(), "box High Score");
}

// Another copy can only write between two opens: after the dialog the file is read and
// rewritten under one.
TEST_F(Scores, TheRereadAndTheWriteShareOneOpen) {
    struct CountingHost : ScoreHost {
        int opens = 0;
        OpenedFile openScoreFile(FileOpen how) override {
            ++opens;
            return ScoreHost::openScoreFile(how);
        }
    } counting;
    counting.scoreFile = scoreFile(THREE, IDM_EASY, IDM_SOUND_ON);
    counting.whileAsking = [&] { counting.opens = 0; };
    counting.names.push_back("dave");
    enterHighScore(counting, 250);
    EXPECT_EQ(counting.opens, 1);
    EXPECT_EQ(recordsOf(*counting.scoreFile),
              (std::vector<Record>{{300, "alice"}, {250, "dave"}, {200, "bob"}}));
}

TEST_F(Scores, AShortFileGetsTheCurrentSettingsForWordsItLacks) {
    Bytes file = scoreFile(THREE, IDM_EASY, IDM_SOUND_OFF);
    file.resize(46); // half of the difficulty word, none of the sound word
    host.scoreFile = file;
    currentDifficulty = IDM_HARD;
    currentSound = IDM_SOUND_OFF;
    finish(150, "z");
    const Bytes expected =
        scoreFile({{300, "alice"}, {200, "bob"}, {150, "z"}}, IDM_HARD, IDM_SOUND_OFF);
    EXPECT_EQ(*host.scoreFile, expected);
}

// Damaged files: every path runs over them without reading past a field.
TEST_F(Scores, TheDamagedFileCorpus) {
    const std::filesystem::path corpus =
        std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/fuzz/corpus";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        host.scoreFile = bytes;
        currentDifficulty = currentSound = 0;
        loadSettings(host);
        EXPECT_TRUE(currentDifficulty >= IDM_EASY && currentDifficulty <= IDM_HARD);
        EXPECT_TRUE(currentSound == IDM_SOUND_ON || currentSound == IDM_SOUND_OFF);
        showHighScores(host);
        // A line: " 1 : ", 11 characters of score, " : " and a name of at most 10 bytes,
        // each shown as at most one character of 3 bytes in UTF-8.
        EXPECT_LE(lastBox().size(), 3 * (5 + 11 + 3 + 30u) + 2);
        finish(0xFFFFFFFF, "abcdefghijk");
        saveSettings(host);
        EXPECT_GE(host.scoreFile->size(), std::max<std::size_t>(bytes.size(), 52));
        EXPECT_EQ((*host.scoreFile)[0], 16);
    }
    EXPECT_GT(files, 0);
}

} // namespace
} // namespace quorvel::testing

namespace quorvel::testing {
namespace {

// Each way a write can fail leaves the old table, and the player reads why.
TEST_F(Scores, AFailedWriteIsToldAndLeavesTheOldTable) {
    struct Case {
        const char* what;
        InjectedFaults faults;
        const char* reason;
    };
    const Case cases[] = {
        {"refused", {FileFault::DiskFull, 0}, "The disk is full."},
        {"cut short", {FileFault::DeviceError, 20}, "The disk reported an error."},
        {"flush failed", {FileFault::DeviceError, std::nullopt, 1}, "The disk reported an error."},
        {"other", {FileFault::Other, 51}, "The system reported an error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes file = scoreFile(THREE, IDM_EASY, IDM_SOUND_ON);
        host.scoreFile = file;
        host.whileAsking = [&] { host.faults = c.faults; };
        finish(250, "dave");
        EXPECT_EQ(*host.scoreFile, file);
        EXPECT_EQ(lastBox(), std::string("The score could not be saved.\n   ") + c.reason);

        host.faults = c.faults;
        EXPECT_EQ(quorvel::saveSettings(host, IDM_HARD, IDM_SOUND_OFF), c.faults.fault);
        EXPECT_EQ(*host.scoreFile, file);
        host.faults = {};
    }
}

// A file that may be read but not written shows its table and options, asks no name for an
// entry it cannot keep, and is never written.
TEST_F(Scores, AReadOnlyFileIsShownButNeverWritten) {
    const Bytes file = scoreFile(THREE, IDM_HARD, IDM_SOUND_OFF);
    host.scoreFile = file;
    host.readOnly = true;
    EXPECT_TRUE(quorvel::loadSettings(host, currentDifficulty, currentSound).fromFile());
    EXPECT_EQ(currentDifficulty, IDM_HARD);
    EXPECT_EQ(currentSound, IDM_SOUND_OFF);
    showHighScores(host);
    EXPECT_EQ(lastBox(), " 1 :  300 : alice\n 2 :  200 : bob\n 3 :  100 : carol");
    finish(50, "dave");
    EXPECT_EQ(host.boxTexts.size(), 1u) << "a score that would not enter says nothing";
    finish(250, "dave");
    EXPECT_EQ(host.count("dialog"), 0);
    EXPECT_EQ(lastBox(), "The score could not be saved.\n   The score file is read-only.");
    EXPECT_EQ(quorvel::saveSettings(host, IDM_EASY, IDM_SOUND_ON), FileFault::ReadOnly);
    EXPECT_EQ(*host.scoreFile, file);
    EXPECT_TRUE(host.fileLog.empty());
}

// A file held by another copy past the wait, or one the disk cannot read, is not taken for
// an empty table: nothing is shown as stored, nothing is written over it.
TEST_F(Scores, AFileThereButUnreadIsToldNotTakenForDefaults) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* reason;
    };
    const Case cases[] = {
        {"held", [&] { host.beforeOpen = [](FileOpen) { return true; }; },
         "Another copy of quorvel holds the file."},
        {"unreadable",
         [&] {
             host.faults = {FileFault::DeviceError, std::nullopt, 0, true};
         },
         "The disk reported an error."},
        {"refused to read",
         [&] {
             host.faults = {FileFault::Other, std::nullopt, 0, true};
         },
         "The system reported an error."},
        {"the disk failing at the open", [&] { host.openFault = FileFault::DeviceError; },
         "The disk reported an error."},
        {"no regular file", [&] { host.openFault = FileFault::NotAFile; },
         "The score file is not a file."},
        {"another user's", [&] { host.openFault = FileFault::NoPermission; },
         "You have no permission to read the score file."},
        {"a broken link", [&] { host.openFault = FileFault::BrokenLink; },
         "The score file is a link that leads to no file."},
        {"a wait cut short by signals", [&] { host.openFault = FileFault::Interrupted; },
         "The wait for the score file was interrupted."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes file = scoreFile(THREE, IDM_HARD, IDM_SOUND_OFF);
        host.scoreFile = file;
        host.boxTexts.clear();
        c.arrange();
        EXPECT_FALSE(quorvel::loadSettings(host, currentDifficulty, currentSound).fromFile());
        EXPECT_EQ(currentDifficulty, IDM_NORMAL);
        showHighScores(host);
        EXPECT_EQ(lastBox(), std::string("The high scores could not be read.\n   ") + c.reason);
        finish(0, "dave");
        EXPECT_EQ(host.boxTexts.size(), 1u) << "a score of 0 never enters";
        finish(250, "dave");
        EXPECT_EQ(host.count("dialog"), 0);
        EXPECT_EQ(lastBox(), std::string("The score could not be saved.\n   ") + c.reason);
        EXPECT_NE(quorvel::saveSettings(host, IDM_EASY, IDM_SOUND_ON), FileFault::None);
        EXPECT_EQ(*host.scoreFile, file);
        host.beforeOpen = nullptr;
        host.faults = {};
        host.openFault.reset();
    }
}

TEST(ScoreFileImage, TheParseReadsWhatTheWriteWrites) {
    ScoreFile contents;
    contents.entries = {ScoreEntry{0x01020304, nameField("alice")}, ScoreEntry{7, nameField("")},
                        ScoreEntry{0xFFFFFFFF, nameField("123456789")}};
    contents.difficulty = IDM_HARD;
    contents.sound = -5;
    const ScoreFileBytes bytes = scoreFileBytes(contents);
    const ScoreFile back = parseScoreFile(bytes, ScoreFile{});
    EXPECT_EQ(scoreFileBytes(back), bytes);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()),
              scoreFile({{0x01020304, "alice"}, {7, ""}, {0xFFFFFFFF, "123456789"}}, IDM_HARD,
                        static_cast<std::uint32_t>(-5)));
}

} // namespace
} // namespace quorvel::testing
