// The Win32 host's own logic: the name cut in double-byte code pages, the score file's
// path and its exclusive open, the boxes' owners, the window's size, the keys, the clock,
// the command line, the title, the File menu's added items, the Play Board dialog, and a
// replay played back in the main window.
// Runs under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/win32/command_line.h"
#include "app/win32/game_keys.h"
#include "app/win32/language.h"
#include "app/win32/main_window.h"
#include "app/win32/replay_file.h"
#include "app/win32/win32_host.h"
#include "replay/check.h"
#include "replay/screen.h"
#include "res/resource.h"

using namespace quorvel;

// ansiCut steps a whole character at a time and stops before the one that would pass the limit, so
// the cut can fall short of nine but never lands inside a pair.
TEST(Win32NameCut, NeverSplitsADoubleByteCharacter) {
    constexpr unsigned SHIFT_JIS = 932, WESTERN = 1252;
    struct Case {
        unsigned codePage;
        std::string text;
        std::size_t cut;
    };
    // The pairs traced: five hiragana go 0, 2, 4, 6, 8, and 8 + 2 passes 9, so the cut is 8. One
    // "a" in front shifts the steps to 1, 3, 5, 7, 9, which fits exactly. Under 1252 the byte 0x82
    // leads nothing, so the same bytes count singly and nine are kept.
    const Case cases[] = {
        {SHIFT_JIS, "abcdefghijk", 9},
        {SHIFT_JIS, "abc", 3},
        {SHIFT_JIS, "", 0},
        // Half-width katakana are single bytes in Shift JIS.
        {SHIFT_JIS, "\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA", 9},
        // Five hiragana, two bytes each: the fifth would straddle the ninth byte.
        {SHIFT_JIS, "\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8", 8},
        {SHIFT_JIS, "a\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8", 9},
        {SHIFT_JIS, "abcdefgh\x82\xA0", 8},
        // A lead byte with nothing after it is a byte of its own.
        {SHIFT_JIS, "abc\x82", 4},
        {WESTERN, "abcdefgh\x82\xA0", 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ansiCut(c.text, c.codePage, 9), c.cut) << c.codePage << " '" << c.text << "'";
}

// A name is stored in the code page where it fits there, so a Japanese Windows writes the
// bytes it always has, and in UTF-8 where it does not, so nothing typed becomes "?"; every
// stored name reads back as it was typed, from this program or any other.
TEST(Win32Names, StoredInTheCodePageWhereTheyFitAndReadBackAsTyped) {
    constexpr unsigned SHIFT_JIS = 932, WESTERN = 1252;
    struct Case {
        unsigned codePage;
        std::string typed;  // UTF-8
        std::string stored; // the bytes of the name field
        std::string shown;  // what every reader shows of them
    };
    const Case cases[] = {
        {SHIFT_JIS, "\u304B\u306A\u3053", "\x82\xA9\x82\xC8\x82\xB1", "\u304B\u306A\u3053"},
        // Kana on an English system: UTF-8, never "??".
        {WESTERN, "\u304B\u306A", "\u304B\u306A", "\u304B\u306A"},
        {WESTERN, "Zo\u00EB", "Zo\xEB", "Zo\u00EB"},
        {SHIFT_JIS, "abc", "abc", "abc"},
        // Cut at 9 bytes of the encoding written, never inside a character.
        {SHIFT_JIS, "\u5C71\u7530\u592A\u90CE\uFF71\uFF72\uFF73",
         "\x8E\x52\x93\x63\x91\xBE\x98\x59\xB1", "\u5C71\u7530\u592A\u90CE\uFF71"},
        {WESTERN, "\u65E5\u672C\u8A9E\u30C6\u30B9\u30C8", "\u65E5\u672C\u8A9E",
         "\u65E5\u672C\u8A9E"},
        // Half-width kana whose code-page bytes would read as UTF-8 ("\u013C") go as UTF-8.
        {SHIFT_JIS, "\uFF84\uFF7C", "\uFF84\uFF7C", "\uFF84\uFF7C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(storedNameIn(c.typed, c.codePage), c.stored);
        EXPECT_EQ(shownNameIn(c.stored, c.codePage), c.shown);
    }
    // A name from the desktop or the page, in UTF-8, reads as itself on a Japanese system,
    // and a Japanese system's name reads as itself on an English one only where it can.
    EXPECT_EQ(shownNameIn("\u304B\u306A\u3053", SHIFT_JIS), "\u304B\u306A\u3053");
    // The dialog takes a character only while the whole name is still kept.
    EXPECT_TRUE(nameFitsIn("\u5C71\u7530\u592A\u90CE\uFF71", SHIFT_JIS));
    EXPECT_FALSE(nameFitsIn("\u5C71\u7530\u592A\u90CE\uFF71\uFF72", SHIFT_JIS));
    EXPECT_TRUE(nameFitsIn("\u65E5\u672C\u8A9E", WESTERN));
    EXPECT_FALSE(nameFitsIn("\u65E5\u672C\u8A9Ea", WESTERN));
}

TEST(Win32ScoreFile, PathIsTheWindowsDirectoryAndTheNameWhenItFits) {
    EXPECT_EQ(scoreFilePath("C:\\WINDOWS"), "C:\\WINDOWS\\Quorvel.hsc");
    // The name follows at once, whatever the directory ends with.
    EXPECT_EQ(scoreFilePath("C:\\"), "C:\\\\Quorvel.hsc");
    // An empty directory would leave "\Quorvel.hsc", a path at the root of the current drive, so
    // it is refused rather than used.
    EXPECT_EQ(scoreFilePath(""), std::nullopt);
    // The appended name is 12 characters with its backslash, and one place is kept for the
    // terminating null: 260 - 1 - 12 = 247, and 247 + 12 = 259 still fits. One more character
    // makes 260, which is refused.
    const std::string longest(MAX_PATH - 1 - 12, 'd');
    EXPECT_EQ(scoreFilePath(longest), longest + "\\Quorvel.hsc");
    EXPECT_EQ(scoreFilePath(longest + "d"), std::nullopt);
}

// Gives each test a path with no file at it. The process id keeps two runs at once apart; ids are
// reused, so SetUp also deletes what a run that was cut short may have left.
class Win32ScoreFileOpen : public ::testing::Test {
  protected:
    void SetUp() override {
        char dir[MAX_PATH];
        GetTempPathA(MAX_PATH, dir);
        path = std::string(dir) + "quorvel-open-test-" + std::to_string(GetCurrentProcessId());
        DeleteFileA(path.c_str());
    }
    // Runs once the test's own locals are gone, so their handles are closed by then; a file still
    // open without delete sharing could not be deleted.
    void TearDown() override { DeleteFileA(path.c_str()); }
    std::string path;
};

TEST_F(Win32ScoreFileOpen, ExistingFailsUntilCreatedAndAFileIsNeverCreatedOver) {
    // A missing file is not worth waiting for: the fault is Missing, so the open returns at the
    // first try.
    EXPECT_FALSE(openExclusive(path, FileOpen::Existing));
    {
        auto file = openExclusive(path, FileOpen::CreateNew);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->write("0123456789", 10), 10u);
        // This flush also closes the handle and moves the temporary file to `path`; the object
        // can't be written to afterwards, so the next block opens the file anew.
        EXPECT_TRUE(file->flush());
    }
    {
        auto file = openExclusive(path, FileOpen::Existing);
        ASSERT_TRUE(file);
        char bytes[16] = {};
        EXPECT_EQ(file->read(bytes, 4), 4u);
        EXPECT_EQ(std::string(bytes, 4), "0123");
        // After four bytes read, the position is 4: "ab" replaces "45" and leaves it at 6, so the
        // next read returns "6789". That read asks for 16 and gets 4, because the end of the file
        // ends the loop without a fault.
        EXPECT_EQ(file->write("ab", 2), 2u); // reads and writes share one position
        EXPECT_EQ(file->read(bytes, 16), 4u);
        EXPECT_EQ(std::string(bytes, 4), "6789");
    }
    // The file exists, so CreateNew is refused before any temporary is made. The previous block
    // must have closed its handle, or the open after this one would have to wait for it.
    EXPECT_FALSE(openExclusive(path, FileOpen::CreateNew));
    auto file = openExclusive(path, FileOpen::Existing);
    ASSERT_TRUE(file);
    char bytes[16] = {};
    EXPECT_EQ(file->read(bytes, 16), 10u);
    EXPECT_EQ(std::string(bytes, 10), "0123ab6789");
}

TEST_F(Win32ScoreFileOpen, AFileHeldOpenIsWaitedForABoundedTime) {
    {
        auto made = openExclusive(path, FileOpen::CreateNew);
        ASSERT_TRUE(made);
        // Without the flush the file would stay under its temporary name and be deleted with
        // `made`, leaving nothing to hold open below.
        ASSERT_TRUE(made->flush());
    }
    // Opened with no sharing, so a second open meets a sharing violation, the fault openExclusive
    // retries. Its naps double from 1 ms to 32 ms: for a 50 ms limit they add up to 31, then 63,
    // so the wait can overrun by about one nap.
    auto held = openExclusive(path, FileOpen::Existing);
    ASSERT_TRUE(held);
    // No one lets go: both give up after the wait.
    EXPECT_FALSE(openExclusive(path, FileOpen::Existing, 50));
    // CreateNew finds the name taken and returns without napping, so the wait given here has no
    // bearing on it.
    EXPECT_FALSE(openExclusive(path, FileOpen::CreateNew, 50));

    // Let go after a moment, as another copy does once it has read or written the table.
    struct Release {
        // A reference to the test's own `held`: resetting it from the thread closes the very
        // handle the main thread is waiting on.
        OpenedFile& file;
        static DWORD WINAPI run(void* self) {
            Sleep(300);
            static_cast<Release*>(self)->file.reset();
            return 0;
        }
    } release{held};
    HANDLE thread = CreateThread(nullptr, 0, &Release::run, &release, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    // Uses the default wait, which has to outlast the 300 ms sleep for this to pass.
    EXPECT_TRUE(openExclusive(path, FileOpen::Existing));
    // `release` and `held` live on this stack and the thread uses both, so it must be finished
    // before the test returns.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

// A new file appears under its name only at the flush, whole; a kill before it leaves none,
// and a file another copy made meanwhile is kept.
TEST_F(Win32ScoreFileOpen, ANewFileAppearsWholeOrNotAtAll) {
    const auto exists = [&](const std::string& name) {
        return GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES;
    };
    // Must match the name createComplete builds; otherwise the checks that no temporary remains
    // would pass without testing anything.
    const std::string temporary = path + ".new-" + std::to_string(GetCurrentProcessId());
    {
        auto killed = openExclusive(path, FileOpen::CreateNew);
        ASSERT_TRUE(killed);
        EXPECT_EQ(killed->write("0123", 4), 4u);
        // The four bytes are in the temporary file so far; nothing shows under the real name
        // before the flush.
        EXPECT_FALSE(exists(path));
    }
    // Leaving the block without a flush runs the destructor, which closes the handle and then
    // deletes the temporary, whose name is cleared only by a successful move.
    EXPECT_FALSE(exists(path));
    EXPECT_FALSE(exists(temporary));
    {
        auto beaten = openExclusive(path, FileOpen::CreateNew);
        ASSERT_TRUE(beaten);
        beaten->write("mine", 4);
        // Made directly through the system, as another process would, between the check for an
        // existing file in createComplete and the move in flush.
        HANDLE theirs = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(theirs, INVALID_HANDLE_VALUE);
        DWORD put = 0;
        WriteFile(theirs, "theirs", 6, &put, nullptr);
        CloseHandle(theirs);
        // MoveFileA does not replace an existing file, so the flush fails with an "already exists"
        // error, which maps to HeldElsewhere.
        EXPECT_FALSE(beaten->flush());
        EXPECT_EQ(beaten->fault(), FileFault::HeldElsewhere);
    }
    EXPECT_FALSE(exists(temporary));
    auto file = openExclusive(path, FileOpen::Existing);
    ASSERT_TRUE(file);
    char bytes[16] = {};
    EXPECT_EQ(file->read(bytes, 16), 6u);
    EXPECT_EQ(std::string(bytes, 6), "theirs");
}

// Readers share the file with readers only: a writer waits for them, and they for a writer.
TEST_F(Win32ScoreFileOpen, AReadOnlyOpenSharesWithReadersOnly) {
    {
        auto made = openExclusive(path, FileOpen::CreateNew);
        ASSERT_TRUE(made);
        made->write("0123", 4);
        ASSERT_TRUE(made->flush());
    }
    {
        auto reader = openExclusive(path, FileOpen::ReadOnly);
        ASSERT_TRUE(reader);
        // The second reader is a temporary, closed at the end of this statement, so only `reader`
        // stands in the writer's way on the next line.
        EXPECT_TRUE(openExclusive(path, FileOpen::ReadOnly, 50));
        EXPECT_EQ(openExclusive(path, FileOpen::Existing, 50).fault(), FileFault::HeldElsewhere);
        // The handle has read access only, so the system refuses the write: no bytes are counted
        // and the fault is recorded.
        EXPECT_EQ(reader->write("x", 1), 0u);
        EXPECT_NE(reader->fault(), FileFault::None);
    }
    auto writer = openExclusive(path, FileOpen::Existing);
    ASSERT_TRUE(writer);
    EXPECT_EQ(openExclusive(path, FileOpen::ReadOnly, 50).fault(), FileFault::HeldElsewhere);
}

// A folder under the file's name is no file, told as such rather than as a read-only one.
TEST_F(Win32ScoreFileOpen, AFolderUnderTheNameIsNoFile) {
    ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
    EXPECT_EQ(openExclusive(path, FileOpen::Existing, 50).fault(), FileFault::NotAFile);
    EXPECT_EQ(openExclusive(path, FileOpen::ReadOnly, 50).fault(), FileFault::NotAFile);
    RemoveDirectoryA(path.c_str());
}

// What a kill left while the file was made is removed at the next start, once the copy that
// made it is gone; a running copy's, and names not of that form, stay.
TEST_F(Win32ScoreFileOpen, LeftoversOfAGoneCopyAreRemoved) {
    const std::string gone = path + ".new-999999996";
    const std::string mine = path + ".new-" + std::to_string(GetCurrentProcessId());
    const std::string other = path + ".new-x1";
    for (const std::string& name : {gone, mine, other}) {
        HANDLE made = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(made, INVALID_HANDLE_VALUE);
        CloseHandle(made);
    }
    removeLeftovers(path);
    EXPECT_EQ(GetFileAttributesA(gone.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesA(mine.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesA(other.c_str()), INVALID_FILE_ATTRIBUTES);
    DeleteFileA(mine.c_str());
    DeleteFileA(other.c_str());
}

// The program told to close while the name dialog is open (its window destroyed under it):
// the name typed so far is the one kept, not the empty one Cancel would leave.
namespace closing {

Win32Host* host = nullptr;

void CALLBACK typeAndClose(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    SetDlgItemTextW(host->boxOwner(), IDC_NAME, L"Dana\u304B");
    DestroyWindow(host->window);
}

} // namespace closing

TEST(Win32NameDialog, ANameBeingTypedWhenTheWindowGoesIsKept) {
    Win32Host host;
    host.instance = GetModuleHandleA(nullptr);
    host.window = CreateWindowExA(0, "STATIC", "main", WS_OVERLAPPEDWINDOW, 30, 40, 200, 100,
                                  nullptr, nullptr, host.instance, nullptr);
    ASSERT_NE(host.window, nullptr);
    closing::host = &host;
    SetTimer(nullptr, 0, 100, closing::typeAndClose);
    EXPECT_EQ(host.askName(""), std::optional<std::string>("Dana\u304B"));
}

// A device under the file's name would block the first read, or swallow the table.
TEST(Win32ScoreFileKind, ADeviceIsNoFile) {
    // The open itself can succeed for a device; it is the file type check afterwards that turns it
    // into NotAFile, and the Win32File already made closes the handle.
    EXPECT_FALSE(openExclusive("NUL", FileOpen::Existing));
    EXPECT_FALSE(openExclusive("CONIN$", FileOpen::Existing));
}

// A box opened while another is open (a timer runs inside the beneath one's loop, so a game
// can end there) belongs to the box beneath: only the top one takes input, and the main
// window comes back only when the last one closes.
namespace stack {

enum class Box { Ok, YesNo, Name };

// What the timer callbacks record while the boxes are open. Each enabled flag starts at the
// opposite of what the test expects, so a callback that never ran can't pass for a right answer.
struct Seen {
    HWND beneath = nullptr, top = nullptr, topOwner = nullptr;
    BOOL mainEnabled = TRUE, beneathEnabled = TRUE;
    BOOL mainEnabledAfterTop = TRUE, beneathEnabledAfterTop = FALSE;
    POINT topCorner{};
};

// Globals, because a timer callback is given no pointer of the caller's.
Win32Host* host = nullptr;
Box beneathKind = Box::Ok, topKind = Box::Ok;
Seen seen;

// Returns only once the box has closed; meanwhile the box's own message loop runs the timers.
void open(Box kind) {
    if (kind == Box::Name)
        host->askName("");
    else
        host->messageBox("text", "caption", kind == Box::Ok ? BoxButtons::Ok : BoxButtons::YesNo);
}

// Answers as a press of a button would. Posted, not sent, so the calling timer callback returns
// before the box acts on it; each kind gets an answer it has, such as No for a question without
// Cancel.
void close(HWND box, Box kind) {
    const WPARAM answer = kind == Box::Ok ? IDOK : kind == Box::YesNo ? IDNO : IDCANCEL;
    PostMessageA(box, WM_COMMAND, answer, 0);
}

void CALLBACK closeTop(HWND, UINT, UINT_PTR timer, DWORD) {
    // A timer without a window gets an id from the system, passed in here. It repeats until
    // killed, so it goes first, before a nested loop could fire it again.
    KillTimer(nullptr, timer);
    seen.top = host->boxOwner();
    seen.topOwner = GetWindow(seen.top, GW_OWNER);
    seen.mainEnabled = IsWindowEnabled(host->window);
    seen.beneathEnabled = IsWindowEnabled(seen.beneath);
    RECT rect{};
    GetWindowRect(seen.top, &rect);
    seen.topCorner = {rect.left, rect.top};
    close(seen.top, topKind);
}

void CALLBACK openTop(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    seen.beneath = host->boxOwner();
    // Set before the top box opens, since open() doesn't return until closeTop has closed that
    // box.
    SetTimer(nullptr, 0, 50, closeTop);
    open(topKind);
    // Taken between the two closings: the top box is gone and the one beneath has not been
    // answered yet, the moment when the main window must still be disabled.
    seen.mainEnabledAfterTop = IsWindowEnabled(host->window);
    seen.beneathEnabledAfterTop = IsWindowEnabled(seen.beneath);
    close(seen.beneath, beneathKind);
}

} // namespace stack

TEST(Win32Boxes, EachBoxBelongsToTheOneBeneathAndTheMainWindowWaitsForTheLast) {
    struct Case {
        const char* name;
        stack::Box beneath, top;
    };
    const Case cases[] = {
        {"Game Over over the High Score box", stack::Box::Ok, stack::Box::Ok},
        {"Game Over over the quit question", stack::Box::YesNo, stack::Box::Ok},
        {"the name dialog over the High Score box", stack::Box::Ok, stack::Box::Name},
    };
    for (const Case& c : cases) {
        Win32Host host;
        host.instance = GetModuleHandleA(nullptr);
        host.language = Language::English;
        host.window = CreateWindowExA(0, "STATIC", "main", WS_OVERLAPPEDWINDOW, 30, 40, 200, 100,
                                      nullptr, nullptr, host.instance, nullptr);
        ASSERT_NE(host.window, nullptr);
        stack::host = &host;
        stack::beneathKind = c.beneath;
        stack::topKind = c.top;
        // Clears the last case's windows and flags, so they can't satisfy this one.
        stack::seen = {};
        // The order of a case: this timer fires inside the first box and opens the second,
        // closeTop fires inside that, records and closes it, then openTop records again and closes
        // the first, and only then does the open below return.
        SetTimer(nullptr, 0, 50, stack::openTop);
        stack::open(c.beneath);
        const stack::Seen& seen = stack::seen;
        // Checked first: with both handles null, the owner comparison below would hold without any
        // box having opened.
        ASSERT_NE(seen.top, nullptr) << c.name;
        EXPECT_NE(seen.beneath, host.window) << c.name;
        EXPECT_EQ(seen.topOwner, seen.beneath) << c.name;
        EXPECT_FALSE(seen.beneathEnabled) << c.name << ": the box beneath takes input";
        EXPECT_FALSE(seen.mainEnabled) << c.name;
        EXPECT_TRUE(seen.beneathEnabledAfterTop) << c.name;
        EXPECT_FALSE(seen.mainEnabledAfterTop) << c.name << ": the top box gave the window back";
        EXPECT_TRUE(IsWindowEnabled(host.window)) << c.name << ": the last box gives it back";
        // With no box left, the main window is again the owner for the next one.
        EXPECT_EQ(host.boxOwner(), host.window) << c.name;
        if (c.top == stack::Box::Name) {
            POINT corner{0, 0};
            ClientToScreen(host.window, &corner);
            EXPECT_EQ(seen.topCorner.x, corner.x) << "at the main window's client corner";
            EXPECT_EQ(seen.topCorner.y, corner.y) << "at the main window's client corner";
        }
        DestroyWindow(host.window);
    }
}

// A window caught as a box that is gone again (one the box made and closed, or one whose
// creation failed) owns nothing: the next box belongs to the one beneath, the main window.
TEST(Win32Boxes, AWindowThatIsGoneOwnsNoBox) {
    Win32Host host;
    host.instance = GetModuleHandleA(nullptr);
    host.window = CreateWindowExA(0, "STATIC", "main", WS_OVERLAPPEDWINDOW, 30, 40, 200, 100,
                                  nullptr, nullptr, host.instance, nullptr);
    ASSERT_NE(host.window, nullptr);
    {
        const Win32Host::BoxScope open(host);
        HWND passing = CreateWindowExA(0, "STATIC", "passing", WS_POPUP, 0, 0, 10, 10, host.window,
                                       nullptr, host.instance, nullptr);
        ASSERT_NE(passing, nullptr);
        EXPECT_EQ(host.boxOwner(), passing);
        DestroyWindow(passing);
        EXPECT_EQ(host.boxOwner(), host.window);
    }
    DestroyWindow(host.window);
}

namespace failedBox {

// Should the box open after all, it is answered No, so that the test ends and fails.
void CALLBACK answerNo(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (HWND box = FindWindowA("#32770", "caption"))
        PostMessageA(box, WM_COMMAND, IDNO, 0);
}

} // namespace failedBox

// A yes/no box the system cannot open has asked nothing, so it refuses nothing: the quit
// question still quits. A box whose owner is gone fails to open, as one does when the
// system is out of memory.
TEST(Win32Boxes, AYesNoBoxThatFailsToOpenAnswersYes) {
    Win32Host host;
    host.instance = GetModuleHandleA(nullptr);
    host.window = CreateWindowExA(0, "STATIC", "main", WS_OVERLAPPEDWINDOW, 30, 40, 200, 100,
                                  nullptr, nullptr, host.instance, nullptr);
    ASSERT_NE(host.window, nullptr);
    DestroyWindow(host.window);
    SetTimer(nullptr, 0, 3000, failedBox::answerNo);
    EXPECT_EQ(host.messageBox("text", "caption", BoxButtons::YesNo), BoxAnswer::Yes);
}

namespace howToPlay {

Win32Host* host = nullptr;
struct Seen {
    std::wstring text;
    RECT box{}, work{};
    bool textFocused = false, scrolls = false, forced = false;
    int linesShown = 0, lines = 0;
};
Seen seen;
WPARAM closingKey = VK_RETURN;

void CALLBACK forceClose(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    seen.forced = true;
    PostMessageA(host->boxOwner(), WM_COMMAND, IDOK, 0);
}

int tries = 0;

void CALLBACK readAndClose(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    HWND box = host->boxOwner();
    HWND text = GetDlgItem(box, 1001);
    // A busy machine may show the dialog, or give its text the focus, later than the first
    // look: look again for up to 10 s before reading what is there.
    if ((text == nullptr || GetFocus() != text) && ++tries < 200) {
        SetTimer(nullptr, 0, 50, readAndClose);
        return;
    }
    wchar_t shown[8192] = {};
    GetWindowTextW(text, shown, 8192);
    seen.text = shown;
    GetWindowRect(box, &seen.box);
    seen.work = workAreaOf(host->window);
    seen.textFocused = GetFocus() == text;
    seen.scrolls = (GetWindowLongA(text, GWL_STYLE) & WS_VSCROLL) != 0;
    seen.lines = static_cast<int>(SendMessageW(text, EM_GETLINECOUNT, 0, 0));
    // The last line's top, and where the control's own rectangle ends.
    RECT client{};
    GetClientRect(text, &client);
    const LRESULT lastLine = SendMessageW(text, EM_LINEINDEX, seen.lines - 1, 0);
    const LRESULT at = SendMessageW(text, EM_POSFROMCHAR, lastLine, 0);
    seen.linesShown = at == -1 ? 0 : HIWORD(at) < client.bottom;
    // As the player presses it: the dialog's loop, not the text, answers it.
    PostMessageA(GetFocus(), WM_KEYDOWN, closingKey, 1);
    SetTimer(nullptr, 0, 10000, forceClose);
}

} // namespace howToPlay

TEST(Win32HowToPlay, ADialogOfItsOwnOverTheGameThatReturnAndEscapeClose) {
    for (Language language : {Language::Japanese, Language::English})
        for (WPARAM key : {WPARAM{VK_RETURN}, WPARAM{VK_ESCAPE}}) {
            Win32Host host;
            host.instance = GetModuleHandleA(nullptr);
            host.language = language;
            host.window = CreateWindowExA(0, "STATIC", "main", WS_OVERLAPPEDWINDOW, 30, 40, 500,
                                          260, nullptr, nullptr, host.instance, nullptr);
            ASSERT_NE(host.window, nullptr);
            howToPlay::host = &host;
            howToPlay::seen = {};
            howToPlay::tries = 0;
            howToPlay::closingKey = key;
            SetTimer(nullptr, 0, 50, howToPlay::readAndClose);
            host.showHowToPlay();
            const howToPlay::Seen& seen = howToPlay::seen;
            const auto in = [&] { return " in language " + std::to_string(int(language)); };
            for (TextId id : {TextId::HowToPlayRules, TextId::HowToPlayObstacle,
                              TextId::HowToPlayBoardKeys, TextId::HowToPlayKeysWindows})
                EXPECT_NE(seen.text.find(wide(text(id, language))), std::wstring::npos)
                    << static_cast<int>(id) << in();
            EXPECT_FALSE(seen.forced) << "key " << key << " did not close it" << in();
            EXPECT_TRUE(seen.textFocused) << in();
            EXPECT_GT(seen.lines, 8) << "wrapped to its column" << in();
            // On the work area, and centred on the window where there is room.
            EXPECT_GE(seen.box.left, seen.work.left) << in();
            EXPECT_GE(seen.box.top, seen.work.top) << in();
            EXPECT_LE(seen.box.right, seen.work.right) << in();
            EXPECT_LE(seen.box.bottom, seen.work.bottom) << in();
            if (!seen.scrolls) {
                EXPECT_TRUE(seen.linesShown) << "the last line is cut" << in();
            }
            EXPECT_TRUE(IsWindowEnabled(host.window));
            DestroyWindow(host.window);
        }
}

namespace centred {

Win32Host* host = nullptr;
RECT seen{};

void CALLBACK readAndClose(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    GetWindowRect(host->boxOwner(), &seen);
    PostMessageA(host->boxOwner(), WM_COMMAND, IDOK, 0);
}

} // namespace centred

TEST(Win32Boxes, AMessageBoxOpensOverTheGameWithinTheWorkArea) {
    Win32Host host;
    host.instance = GetModuleHandleA(nullptr);
    host.window = CreateWindowExA(0, "STATIC", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300,
                                  500, 260, nullptr, nullptr, host.instance, nullptr);
    ASSERT_NE(host.window, nullptr);
    centred::host = &host;
    SetTimer(nullptr, 0, 50, centred::readAndClose);
    host.messageBox("Game Over", "quorvel", BoxButtons::Ok);
    const RECT& box = centred::seen;
    EXPECT_NEAR((box.left + box.right) / 2, 400 + 250, 1);
    EXPECT_NEAR((box.top + box.bottom) / 2, 300 + 130, 1);
    DestroyWindow(host.window);

    const RECT work{0, 0, 1366, 728};
    struct Case {
        RECT over;
        RECT placed;
    };
    const Case cases[] = {
        {{100, 100, 600, 340}, {250, 170, 450, 270}},
        // At the corners the box moves in as little as it takes.
        {{-200, -50, 100, 100}, {0, 0, 200, 100}},
        {{1300, 700, 1800, 940}, {1166, 628, 1366, 728}},
    };
    for (const Case& c : cases) {
        const RECT placed = placeOver({200, 100}, c.over, work);
        EXPECT_EQ(placed.left, c.placed.left);
        EXPECT_EQ(placed.top, c.placed.top);
        EXPECT_EQ(placed.right, c.placed.right);
        EXPECT_EQ(placed.bottom, c.placed.bottom);
    }
    // Larger than the work area: its caption stays on it.
    const RECT huge = placeOver({2000, 1000}, {100, 100, 600, 340}, work);
    EXPECT_EQ(huge.left, 0);
    EXPECT_EQ(huge.top, 0);
}

TEST(Win32WindowSize, TheGameOpensAtTheNearestWholeFactorOfTheDpi) {
    struct Case {
        unsigned dpi;
        int scale;
    };
    for (const Case& c : {Case{0, 1}, Case{96, 1}, Case{120, 1}, Case{143, 1}, Case{144, 2},
                          Case{192, 2}, Case{239, 2}, Case{240, 3}, Case{288, 3}})
        EXPECT_EQ(scaleForDpi(c.dpi), c.scale) << c.dpi;
}

TEST(Win32WindowSize, ALargerWindowShowsTheGameCentredAtTheLargestWholeFactor) {
    struct Case {
        Size client;
        GameView view;
    };
    const Case cases[] = {
        {{484, 196}, {1, 0, 0}},
        {{967, 391}, {1, 241, 97}}, // a pixel short of 2 keeps 1
        {{968, 392}, {2, 0, 0}},
        {{1920, 990}, {3, 234, 201}}, // maximised on 1920 x 1080 at 96 dpi
        {{2000, 300}, {1, 758, 52}},  // the height decides
        {{300, 100}, {1, 0, 0}},      // smaller than the game: its corner at the client's
    };
    for (const Case& c : cases) {
        const GameView view = gameViewIn(c.client);
        EXPECT_EQ(view.scale, c.view.scale) << c.client.width << "x" << c.client.height;
        EXPECT_EQ(view.left, c.view.left) << c.client.width << "x" << c.client.height;
        EXPECT_EQ(view.top, c.view.top) << c.client.width << "x" << c.client.height;
    }
    // A press maps back through the same factor and margin; one in the margin is none.
    Win32Host host;
    host.scale = 3;
    host.origin = {234, 201};
    EXPECT_EQ(host.gamePoint(233, 300), std::nullopt);
    EXPECT_EQ(host.gamePoint(234 + 484 * 3, 300), std::nullopt);
    EXPECT_EQ(host.gamePoint(300, 201 + 196 * 3), std::nullopt);
    const auto corner = host.gamePoint(234, 201);
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->width, 0);
    EXPECT_EQ(corner->height, 0);
    const auto last = host.gamePoint(234 + 484 * 3 - 1, 201 + 196 * 3 - 1);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->width, 483);
    EXPECT_EQ(last->height, 195);
}

TEST(Win32WindowSize, TheClientAreaHoldsTheGameWhateverTheFrame) {
    constexpr DWORD STYLE = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // A menu bar takes its height from the window, so a size worked out without it would leave the
    // client area short.
    HMENU menu = CreateMenu();
    AppendMenuA(menu, MF_STRING, 1, "&File");
    const Size outer = outerSizeFor(CLIENT_SIZE, STYLE, 96);
    Win32Host host;
    // Deliberately the wrong size: fitting corrects it.
    host.window =
        CreateWindowExA(0, "STATIC", "main", STYLE, 0, 0, outer.width - 7, outer.height + 5,
                        nullptr, menu, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(host.window, nullptr);
    // Back to 96 at the end, so shrinking is tried as well as growing, and the final window can be
    // compared with `outer`, which was worked out for 96.
    for (unsigned dpi : {96u, 192u, 96u}) {
        host.fitWindow(dpi);
        RECT client{};
        GetClientRect(host.window, &client);
        EXPECT_EQ(client.right, CLIENT_SIZE.width * host.scale) << dpi;
        EXPECT_EQ(client.bottom, CLIENT_SIZE.height * host.scale) << dpi;
        // clientSize divides the device pixels by the scale, so the game sees the same size at
        // either dpi.
        EXPECT_EQ(host.clientSize().width, CLIENT_SIZE.width) << "the game's view, " << dpi;
        EXPECT_EQ(host.clientSize().height, CLIENT_SIZE.height) << "the game's view, " << dpi;
    }
    RECT window{};
    GetWindowRect(host.window, &window);
    EXPECT_EQ(window.right - window.left, outer.width) << "AdjustWindowRectEx's size";
    EXPECT_EQ(window.bottom - window.top, outer.height) << "AdjustWindowRectEx's size";
    DestroyWindow(host.window);
}

TEST(Win32Keys, EachKeyIsTheGamesAndHeldDownOnlyTheArrowsGoOn) {
    constexpr LPARAM FIRST = 1, REPEAT = FIRST | LPARAM{1} << 30;
    struct Case {
        WPARAM virtualKey;
        LPARAM flags;
        bool chord;
        std::optional<Key> key;
    };
    const Case cases[] = {
        {VK_LEFT, FIRST, false, Key::Left},
        {VK_RIGHT, REPEAT, false, Key::Right},
        {VK_UP, REPEAT, false, Key::Up},
        {VK_DOWN, FIRST, false, Key::Down},
        {VK_SPACE, FIRST, false, Key::Space},
        {VK_SPACE, REPEAT, false, std::nullopt},
        // The keypad's Enter: VK_RETURN with the extended-key bit.
        {VK_RETURN, FIRST | LPARAM{1} << 24, false, Key::Return},
        {VK_RETURN, REPEAT, false, std::nullopt},
        {VK_BACK, FIRST, false, Key::BackSpace},
        {VK_DELETE, FIRST, false, Key::Delete},
        {'F', FIRST, false, Key::F},
        {'F', REPEAT, false, std::nullopt},
        {'P', FIRST, false, Key::P},
        {'P', REPEAT, false, std::nullopt},
        {VK_PAUSE, FIRST, false, Key::Pause},
        // With Ctrl a key is the menu's.
        {'P', FIRST, true, std::nullopt},
        {VK_LEFT, FIRST, true, std::nullopt},
        {'N', FIRST, false, std::nullopt},
        {VK_ESCAPE, FIRST, false, std::nullopt},
        {VK_F2, FIRST, false, std::nullopt},
        // The further keys: letters, the number pad with Num Lock on and off.
        {'W', REPEAT, false, Key::Up},
        {'A', FIRST, false, Key::Left},
        {'J', FIRST, false, Key::Down},
        {'L', REPEAT, false, Key::Right},
        {'H', FIRST, true, std::nullopt},
        {VK_NUMPAD8, FIRST, false, Key::Up},
        {VK_NUMPAD5, FIRST, false, Key::Space},
        {VK_NUMPAD0, REPEAT, false, std::nullopt},
        {'8', FIRST, false, std::nullopt},
        {VK_CLEAR, FIRST, false, Key::Space},
        {VK_INSERT, FIRST, false, Key::Space},
        {VK_INSERT, FIRST | LPARAM{1} << 24, false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameKey(c.virtualKey, c.flags, c.chord), c.key)
            << c.virtualKey << " flags " << c.flags << " chord " << c.chord;
}

TEST(Win32Clock, GoesOnAcrossTheTickCountsWrap) {
    TickClock clock;
    // The first tick only sets the base, so the test compares differences and not absolute values.
    const std::int64_t start = clock.at(0xFFFFFF00u);
    EXPECT_EQ(clock.at(0xFFFFFFFFu) - start, 0xFF);
    // The 32-bit difference 0x64 - 0xFFFFFFFF is 0x65, and 0xFF + 0x65 = 0x164. The sum is kept in
    // 64 bits, so it goes on growing where the tick count starts again.
    EXPECT_EQ(clock.at(0x00000064u) - start, 0x100 + 0x64) << "past the wrap";
    EXPECT_EQ(clock.at(0x00010064u) - start, 0x100 + 0x10064);
}

TEST(Win32CommandLine, SplitsAsTheRuntimeDoes) {
    struct Case {
        std::wstring line;
        std::vector<std::wstring> arguments;
    };
    const Case cases[] = {
        {L"quorvel.exe", {}},
        {L"\"C:\\Program Files\\quorvel.exe\" --board=12", {L"--board=12"}},
        {L"q  a\tb ", {L"a", L"b"}},
        {L"q \"C:\\My Games\\quorvel-board-7.txt\"", {L"C:\\My Games\\quorvel-board-7.txt"}},
        // Backslashes are literal unless a quote follows them.
        {L"q C:\\dir\\ a\\\\b", {L"C:\\dir\\", L"a\\\\b"}},
        {L"q \"a\\\\\" b", {L"a\\", L"b"}},
        {L"q a\\\"b", {L"a\"b"}},
        {L"q \"a \"\" b\"", {L"a \" b"}},
        {L"q \"\"", {L""}},
        {L"q \"open", {L"open"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitCommandLine(c.line), c.arguments) << utf8(c.line);
}

TEST(Win32CommandLine, ABoardAReplayAndWhatIsRefused) {
    struct Case {
        std::vector<std::wstring> arguments;
        std::optional<std::uint32_t> board;
        std::optional<std::wstring> replay;
        std::vector<std::wstring> refused;
    };
    const Case cases[] = {
        {{}, std::nullopt, std::nullopt, {}},
        {{L"--board=0"}, 0u, std::nullopt, {}},
        {{L"--board", L"4294967295"}, 4294967295u, std::nullopt, {}},
        {{L"--board=4294967296"}, std::nullopt, std::nullopt, {L"--board=4294967296"}},
        {{L"--board", L"-1"}, std::nullopt, std::nullopt, {L"--board -1"}},
        {{L"--board=\xFF11"}, std::nullopt, std::nullopt, {L"--board=\xFF11"}}, // a wide 1
        {{L"--board"}, std::nullopt, std::nullopt, {L"--board"}},
        {{L"replay.txt"}, std::nullopt, L"replay.txt", {}},
        {{L"a.txt", L"b.txt", L"--lang=ja", L""}, std::nullopt, L"a.txt", {L"b.txt", L"--lang=ja"}},
        {{L"--board=5", L"r.quorvel"}, 5u, L"r.quorvel", {}},
    };
    for (const Case& c : cases) {
        const Win32CommandLine line = parseCommandLine(c.arguments);
        const std::string shown = c.arguments.empty() ? "" : utf8(c.arguments[0]);
        EXPECT_EQ(line.board, c.board) << shown;
        EXPECT_EQ(line.replay, c.replay) << shown;
        EXPECT_EQ(line.refused, c.refused) << shown;
    }
}

TEST(Win32Title, NamesTheBoardInTheCodePagesNearestDash) {
    EXPECT_EQ(windowTitle("quorvel", std::nullopt, 1252), "quorvel");
    EXPECT_EQ(windowTitle("quorvel", 4294967295u, 1252), "quorvel \x97 board 4294967295");
    EXPECT_EQ(windowTitle("quorvel", 0u, CP_UTF8), "quorvel \xE2\x80\x94 board 0");
    // Shift JIS has a dash of its own.
    EXPECT_EQ(windowTitle("quorvel", 12u, 932), "quorvel \x81\x5C board 12");
    // The console's code page has none: a hyphen, never a question mark.
    EXPECT_EQ(windowTitle("quorvel", 12u, 437), "quorvel - board 12");
}

TEST(Win32Menu, TheFileMenuKeepsTheGamesItemsAndAddsBoardsAfterThem) {
    const auto ids = [](HMENU file) {
        std::vector<UINT> found;
        for (int k = 0; k < GetMenuItemCount(file); ++k)
            found.push_back(
                GetMenuItemID(file, k) == static_cast<UINT>(-1) ? 0 : GetMenuItemID(file, k));
        return found;
    };
    std::vector<UINT> added;
    for (const FileItem& item : FILE_ITEMS)
        added.push_back(item.id);
    for (Language language : {Language::Japanese, Language::English}) {
        HMENU bar = loadMainMenu(GetModuleHandleA(nullptr), language);
        ASSERT_NE(bar, nullptr);
        HMENU file = GetSubMenu(bar, 0);
        std::vector<UINT> expected = {IDM_NEW, IDM_HIGHSCORE, 0};
        if (language == Language::Japanese) {
            // The game's own four first, as they always were.
            expected.insert(expected.end(), {IDM_QUIT, 0});
            expected.insert(expected.end(), added.begin(), added.end());
        } else {
            expected.insert(expected.end(), added.begin(), added.end());
            expected.insert(expected.end(), {0, IDM_QUIT});
        }
        EXPECT_EQ(ids(file), expected) << static_cast<int>(language);
        for (const FileItem& item : FILE_ITEMS) {
            if (item.id == 0)
                continue;
            wchar_t shown[64] = {};
            GetMenuStringW(file, item.id, shown, 64, MF_BYCOMMAND);
            std::wstring expectedText = wide(text(item.text, language));
            if (item.id == IDM_STOP_REPLAY && language == Language::English)
                expectedText += L"\tEsc";
            EXPECT_EQ(std::wstring(shown), expectedText) << item.id;
            // The replay's controls wait for a replay.
            const bool control = item.id >= IDM_STOP_REPLAY && item.id <= IDM_REPLAY_SPEED_4;
            EXPECT_EQ((GetMenuState(file, item.id, MF_BYCOMMAND) & MF_GRAYED) != 0, control)
                << item.id;
        }
        DestroyMenu(bar);
    }
}

// The Play Board dialog driven as a player would: typed text, OK, the refusal box closed.
namespace board {

struct Drive {
    Win32Host* host = nullptr;
    std::vector<std::wstring> typed;
    std::size_t next = 0;
    std::vector<std::wstring> refusals;
    std::wstring caption, prompt;
};
Drive drive;

struct Find {
    HWND owner, found;
};

BOOL CALLBACK ownedBy(HWND window, LPARAM state) {
    auto* find = reinterpret_cast<Find*>(state);
    if (GetWindow(window, GW_OWNER) == find->owner)
        find->found = window;
    return find->found == nullptr;
}

HWND refusalOver(HWND dialog) {
    Find find{dialog, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), ownedBy, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

void CALLBACK step(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = drive.host->boxOwner();
    if (dialog == drive.host->window)
        return;
    // The refusal is a box of the host's too, over the dialog.
    HWND refusal = GetWindow(dialog, GW_OWNER) != drive.host->window ? dialog : refusalOver(dialog);
    if (refusal) {
        wchar_t text[512] = {};
        GetDlgItemTextW(refusal, 0xFFFF, text, 512);
        drive.refusals.push_back(text);
        PostMessageW(refusal, WM_COMMAND, IDOK, 0);
        return;
    }
    wchar_t text[128] = {};
    GetWindowTextW(dialog, text, 128);
    drive.caption = text;
    GetDlgItemTextW(dialog, IDC_BOARD_PROMPT, text, 128);
    drive.prompt = text;
    if (drive.next < drive.typed.size()) {
        SetDlgItemTextW(dialog, IDC_BOARD, drive.typed[drive.next++].c_str());
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    } else {
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }
}

} // namespace board

TEST(Win32PlayBoard, AsksAgainUntilTheAnswerIsABoardNumber) {
    struct Case {
        std::vector<std::wstring> typed; // the last is taken unless it is refused too
        std::size_t refused;
        std::optional<std::uint32_t> board;
    };
    const Case cases[] = {
        {{L"12a", L" 7 "}, 1, 7u},
        {{L"4294967296", L"-1", L"", L"\xFF11", L"4294967295"}, 4, 4294967295u},
        {{L"0"}, 0, 0u},
        {{L"x"}, 1, std::nullopt}, // then Cancel
        {{}, 0, std::nullopt},
    };
    for (Language language : {Language::Japanese, Language::English}) {
        for (const Case& c : cases) {
            Win32Host host;
            host.instance = GetModuleHandleA(nullptr);
            host.language = language;
            host.window = CreateWindowExA(0, "STATIC", "main", WS_OVERLAPPEDWINDOW, 30, 40, 300,
                                          200, nullptr, nullptr, host.instance, nullptr);
            ASSERT_NE(host.window, nullptr);
            board::drive = {};
            board::drive.host = &host;
            board::drive.typed = c.typed;
            const UINT_PTR timer = SetTimer(nullptr, 0, 30, board::step);
            const std::optional<std::uint32_t> answer = host.askBoardNumber();
            KillTimer(nullptr, timer);
            const std::string shown = c.typed.empty() ? "" : utf8(c.typed.back());
            EXPECT_EQ(answer, c.board) << shown;
            EXPECT_EQ(board::drive.refusals.size(), c.refused) << shown;
            for (const std::wstring& told : board::drive.refusals)
                EXPECT_EQ(told, wide(text(TextId::BoardRefused, language)));
            EXPECT_EQ(board::drive.caption, wide(text(TextId::BoardCaption, language)));
            EXPECT_EQ(board::drive.prompt, wide(text(TextId::BoardPrompt, language)));
            EXPECT_TRUE(IsWindowEnabled(host.window)) << "the window is given back";
            DestroyWindow(host.window);
        }
    }
}

// The thread's messages dispatched until `done` holds or `limitMs` pass.
template <typename Done> void pumpUntil(Done done, DWORD limitMs) {
    const DWORD start = GetTickCount();
    MSG message{};
    while (!done() && GetTickCount() - start < limitMs) {
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
}

void pumpFor(DWORD ms) {
    pumpUntil([] { return false; }, ms);
}

// A replay in quorvel-sim's language played back in the real main window, through the pump
// and the Windows timers, ends in the very state quorvel-sim prints for it.
namespace played {

std::string readAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A field of the last state line quorvel-sim wrote for the script.
std::string lastState(const std::string& expected, const std::string& key) {
    const std::size_t line = expected.rfind("\"ev\":\"state\"");
    const std::size_t at = expected.find("\"" + key + "\":", line);
    if (line == std::string::npos || at == std::string::npos)
        return "";
    const std::size_t from = at + key.size() + 3;
    return expected.substr(from, expected.find_first_of(",}", from) - from);
}

struct Run {
    std::optional<std::string> screen;
    std::optional<std::uint32_t> score;
    bool ended = false;
};

// Plays `script` in a main window, sending `control` (a command, or Escape as 0) once the
// replay is under way, until it is let go or `limitMs` pass.
Run play(const std::string& script, UINT control, DWORD limitMs, MainWindow& main) {
    Run run;
    main.replayEnded = [&](const Program& replayed) {
        run.ended = true;
        if (replayed.game && replayed.game->backBuffer) {
            replay::ScreenHasher hasher;
            run.screen = replay::hashText(hasher.hash(*replayed.game->backBuffer));
            run.score = replayed.game->score;
        }
    };
    EXPECT_TRUE(main.watchReplay(script));
    pumpUntil([&] { return !main.checkingReplay(); }, limitMs);
    if (control)
        SendMessageA(main.host.window, WM_COMMAND, control, 0);
    else
        SendMessageA(main.host.window, WM_KEYDOWN, VK_ESCAPE, 1);
    pumpUntil([&] { return !main.replaying(); }, limitMs);
    return run;
}

} // namespace played

TEST(Win32Replay, PlaysInTheWindowToTheStateQuorvelSimChecks) {
    const std::string golden = QUORVEL_GOLDEN_DIR;
    const std::string script = played::readAll(golden + "full_game.script");
    const std::string expected = played::readAll(golden + "full_game.expected");
    ASSERT_FALSE(script.empty());
    const std::string screen = played::lastState(expected, "screen");
    ASSERT_EQ(screen.size(), 18u) << "a quoted hash";
    const std::string score = played::lastState(expected, "score");

    HINSTANCE instance = GetModuleHandleA(nullptr);
    MainWindow::registerClass(instance, "QUORVEL_TEST");
    struct Case {
        const char* name;
        UINT control;
        bool toTheEnd;
    };
    // The game is 34 s long: four times as fast in real time, or at once.
    for (const Case& c :
         {Case{"at 4x", IDM_REPLAY_SPEED_4, true}, Case{"to the end", IDM_REPLAY_TO_END, true},
          Case{"stopped by Escape", 0, false}}) {
        MainWindow main;
        ASSERT_TRUE(main.create(instance, "QUORVEL_TEST", "quorvel", SW_SHOWNORMAL)) << c.name;
        ASSERT_FALSE(main.program.paused());
        const played::Run run = played::play(script, c.control, 60000, main);
        EXPECT_FALSE(main.replaying()) << c.name << ": the replay was let go";
        EXPECT_TRUE(run.ended) << c.name;
        if (c.toTheEnd) {
            EXPECT_EQ(run.screen, screen.substr(1, 16)) << c.name;
            EXPECT_EQ(run.score, static_cast<std::uint32_t>(std::stoul(score))) << c.name;
        } else {
            EXPECT_NE(run.screen, screen.substr(1, 16)) << c.name << ": stopped at once";
        }
        // The player's game goes on as after a pause, and the title is its own again.
        EXPECT_FALSE(main.program.paused()) << c.name;
        char title[100] = {};
        GetWindowTextA(main.host.window, title, sizeof title);
        EXPECT_STREQ(title, "quorvel") << c.name;
        DestroyWindow(main.host.window);
    }
}

// A game played in the main window and saved as a replay is checked by quorvel-sim's walker
// to the very picture the window shows.
TEST(Win32Replay, AGamePlayedInTheWindowIsCheckedToItsOwnPicture) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    MainWindow::registerClass(instance, "QUORVEL_TEST");
    MainWindow main;
    ASSERT_TRUE(main.create(instance, "QUORVEL_TEST", "quorvel", SW_SHOWNORMAL));
    // Pieces laid by presses and by keys, a pause, and the countdown running between them.
    HWND window = main.host.window;
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(110, 15));
    pumpFor(300);
    PostMessageA(window, WM_KEYDOWN, VK_RIGHT, 1);
    PostMessageA(window, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageA(window, WM_KEYDOWN, VK_SPACE, 1);
    pumpFor(300);
    PostMessageA(window, WM_KEYDOWN, 'P', 1);
    pumpFor(400);
    PostMessageA(window, WM_KEYDOWN, 'P', 1);
    pumpFor(1200);
    const std::string script = main.pump.replayScript();
    ASSERT_FALSE(script.empty());
    ASSERT_TRUE(main.program.game && main.program.game->backBuffer);
    replay::ScreenHasher hasher;
    const std::uint64_t shown = hasher.hash(*main.program.game->backBuffer);
    std::optional<std::uint64_t> checked;
    std::uint32_t score = 0;
    const std::optional<replay::ScriptError> error =
        replay::checkReplay(script, [&](const Program& replayed) {
            replay::ScreenHasher again;
            checked = again.hash(*replayed.game->backBuffer);
            score = replayed.game->score;
        });
    EXPECT_FALSE(error) << (error ? error->reason : "") << "\n" << script;
    EXPECT_NE(script.find("key Space"), std::string::npos) << script;
    EXPECT_NE(script.find("key P"), std::string::npos) << script;
    EXPECT_NE(script.find("click 110 15"), std::string::npos) << script;
    EXPECT_EQ(checked, shown) << script;
    EXPECT_EQ(score, main.program.game->score);
    DestroyWindow(window);
}

TEST(Win32ReplayFile, OnlyARegularFileOfAReplaysSizeIsRead) {
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    const std::wstring base =
        wide(dir) + L"quorvel-replay-" + std::to_wstring(GetCurrentProcessId());
    const std::wstring file = base + L".txt", folder = base + L"-folder", large = base + L"-large";
    std::string text;
    // Written whole, over an older file of the name, and read back.
    ASSERT_FALSE(writeReplayFile(file, "old"));
    ASSERT_FALSE(writeReplayFile(file, "clock 7\nstart\n"));
    EXPECT_FALSE(readReplayFile(file, text, Language::English));
    EXPECT_EQ(text, "clock 7\nstart\n");
    EXPECT_EQ(
        GetFileAttributesW((file + L".new-" + std::to_wstring(GetCurrentProcessId())).c_str()),
        INVALID_FILE_ATTRIBUTES)
        << "no file left beside it";
    // A folder, a device, a missing file and one far larger than any replay are refused.
    CreateDirectoryW(folder.c_str(), nullptr);
    HANDLE big = CreateFileW(large.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(big, INVALID_HANDLE_VALUE);
    LONG high = 0;
    SetFilePointer(big, 40 << 20, &high, FILE_BEGIN);
    SetEndOfFile(big);
    CloseHandle(big);
    for (const std::wstring& refused : {folder, std::wstring(L"NUL"), base + L"-missing", large}) {
        text = "untouched";
        const std::optional<std::wstring> why = readReplayFile(refused, text, Language::English);
        ASSERT_TRUE(why) << utf8(refused);
        EXPECT_FALSE(why->empty());
        EXPECT_EQ(text, "untouched") << utf8(refused);
    }
    const std::optional<std::wstring> why = readReplayFile(large, text, Language::English);
    ASSERT_TRUE(why);
    EXPECT_NE(why->find(L"40 MB"), std::wstring::npos) << utf8(*why);
    // A file that cannot be made is told, and nothing is left.
    EXPECT_TRUE(writeReplayFile(folder + L"\\missing\\r.txt", "x"));
    DeleteFileW(file.c_str());
    DeleteFileW(large.c_str());
    RemoveDirectoryW(folder.c_str());
}

// A replay waiting in a box of its own is stopped by Escape, by New Game and by closing the
// window, each at once and the box with it; minimised, it waits.
namespace stopping {

HWND window = nullptr;
UINT message = 0;
WPARAM wParam = 0;
bool heldInItsBox = false;

void CALLBACK control(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    // Inside the box's hold: the replay's box is up over the window.
    heldInItsBox = FindWindowW(L"#32770", L"Version") != nullptr;
    PostMessageA(window, message, wParam, 1);
}

} // namespace stopping

TEST(Win32Replay, StopsInsideItsBoxAndWaitsWhileMinimised) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    MainWindow::registerClass(instance, "QUORVEL_TEST");
    // The version box held open for a minute.
    const std::string script = "clock 7\nstart\nanswer ok 60000\nmenu 32779\nwait 1000\n";
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    for (const Case& c :
         {Case{"Escape", WM_KEYDOWN, VK_ESCAPE}, Case{"New Game", WM_COMMAND, IDM_NEW},
          Case{"closing the window", WM_CLOSE, 0}}) {
        MainWindow main;
        ASSERT_TRUE(main.create(instance, "QUORVEL_TEST", "quorvel", SW_SHOWNORMAL)) << c.name;
        const std::uint32_t games = main.program.game->gamesStarted;
        bool ended = false;
        main.replayEnded = [&](const Program&) { ended = true; };
        stopping::window = main.host.window;
        stopping::message = c.message;
        stopping::wParam = c.wParam;
        stopping::heldInItsBox = false;
        ASSERT_TRUE(main.watchReplay(script)) << c.name;
        SetTimer(nullptr, 0, 500, stopping::control);
        const DWORD start = GetTickCount();
        pumpFor(1500);
        EXPECT_LT(GetTickCount() - start, 5000u) << c.name << ": the box's hold let go at once";
        EXPECT_TRUE(stopping::heldInItsBox) << c.name;
        EXPECT_TRUE(ended) << c.name;
        EXPECT_FALSE(main.replaying()) << c.name;
        EXPECT_EQ(FindWindowW(L"#32770", L"Version"), nullptr) << c.name << ": the box went";
        if (c.message == WM_CLOSE) {
            EXPECT_FALSE(IsWindow(main.host.window)) << "the window is gone once the replay is";
            continue;
        }
        EXPECT_EQ(main.program.game->gamesStarted, games + (c.message == WM_COMMAND ? 1u : 0u))
            << c.name << ": the command is the player's game's, after the replay";
        DestroyWindow(main.host.window);
    }

    MainWindow main;
    ASSERT_TRUE(main.create(instance, "QUORVEL_TEST", "quorvel", SW_SHOWNORMAL));
    ASSERT_TRUE(main.watchReplay("clock 7\nstart\nwait 20000\n"));
    // Its game time moves with the countdown's ticks, a second apart.
    pumpFor(1300);
    ASSERT_TRUE(main.replaying());
    SendMessageA(main.host.window, WM_SIZE, SIZE_MINIMIZED, 0);
    const std::int64_t minimised = main.replayTime();
    EXPECT_GE(minimised, 1000);
    pumpFor(2500);
    EXPECT_EQ(main.replayTime(), minimised) << "the replay's time stands still";
    EXPECT_TRUE(main.program.paused()) << "the player's game waits under it";
    SendMessageA(main.host.window, WM_SIZE, SIZE_RESTORED, 0);
    pumpFor(2500);
    EXPECT_GE(main.replayTime(), minimised + 1000) << "and goes on once the window is shown";
    DestroyWindow(main.host.window);
}

// A long replay is checked between the window's messages, never holding them up for long,
// and then plays; Escape during the check ends it.
namespace slices {
DWORD last = 0, longest = 0;
void CALLBACK beat(HWND, UINT, UINT_PTR, DWORD) {
    const DWORD now = GetTickCount();
    longest = std::max<DWORD>(longest, now - last);
    last = now;
}
} // namespace slices

TEST(Win32Replay, ALongReplayIsCheckedInSlices) {
    std::string script = "clock 7\nstart\n";
    for (int k = 0; k < 200000; ++k)
        script += "click 10 10\n";
    HINSTANCE instance = GetModuleHandleA(nullptr);
    MainWindow::registerClass(instance, "QUORVEL_TEST");
    for (const bool escape : {false, true}) {
        MainWindow main;
        ASSERT_TRUE(main.create(instance, "QUORVEL_TEST", "quorvel", SW_SHOWNORMAL));
        const DWORD start = GetTickCount();
        ASSERT_TRUE(main.watchReplay(script));
        if (escape) {
            PostMessageA(main.host.window, WM_KEYDOWN, VK_ESCAPE, 1);
            pumpFor(100);
            EXPECT_FALSE(main.replaying()) << "Escape ended the check";
            EXPECT_FALSE(main.program.paused()) << "the player's game went on";
            DestroyWindow(main.host.window);
            continue;
        }
        slices::last = GetTickCount();
        slices::longest = 0;
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, slices::beat);
        pumpUntil([&] { return !main.checkingReplay(); }, 120000);
        KillTimer(nullptr, timer);
        const DWORD took = GetTickCount() - start;
        EXPECT_FALSE(main.checkingReplay());
        EXPECT_TRUE(main.replaying()) << "it passed, and plays";
        // The window's own timer kept coming while the check ran.
        EXPECT_LT(slices::longest, std::max<DWORD>(took / 3, 100)) << "the check took " << took;
        SendMessageA(main.host.window, WM_KEYDOWN, VK_ESCAPE, 1);
        DestroyWindow(main.host.window);
    }
}
