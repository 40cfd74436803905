// The Win32 host's own logic: the name cut in double-byte code pages, the score file's
// path and its exclusive open. Runs under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/win32/win32_host.h"

using namespace quorvel;

TEST(Win32NameCut, NeverSplitsADoubleByteCharacter) {
    constexpr unsigned SHIFT_JIS = 932, WESTERN = 1252;
    struct Case {
        unsigned codePage;
        std::string text;
        std::size_t cut;
    };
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

TEST(Win32ScoreFile, PathIsTheWindowsDirectoryAndTheNameWhenItFits) {
    EXPECT_EQ(scoreFilePath("C:\\WINDOWS"), "C:\\WINDOWS\\Quorvel.hsc");
    // The name follows at once, whatever the directory ends with.
    EXPECT_EQ(scoreFilePath("C:\\"), "C:\\\\Quorvel.hsc");
    EXPECT_EQ(scoreFilePath(""), std::nullopt);
    const std::string longest(MAX_PATH - 1 - 12, 'd');
    EXPECT_EQ(scoreFilePath(longest), longest + "\\Quorvel.hsc");
    EXPECT_EQ(scoreFilePath(longest + "d"), std::nullopt);
}

class Win32ScoreFileOpen : public ::testing::Test {
  protected:
    void SetUp() override {
        char dir[MAX_PATH];
        GetTempPathA(MAX_PATH, dir);
        path = std::string(dir) + "quorvel-open-test-" + std::to_string(GetCurrentProcessId());
        DeleteFileA(path.c_str());
    }
    void TearDown() override { DeleteFileA(path.c_str()); }
    std::string path;
};

TEST_F(Win32ScoreFileOpen, ExistingFailsUntilCreatedAndAFileIsNeverCreatedOver) {
    EXPECT_FALSE(openExclusive(path, FileOpen::Existing));
    {
        auto file = openExclusive(path, FileOpen::CreateNew);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->write("0123456789", 10), 10u);
        EXPECT_TRUE(file->flush());
    }
    {
        auto file = openExclusive(path, FileOpen::Existing);
        ASSERT_TRUE(file);
        char bytes[16] = {};
        EXPECT_EQ(file->read(bytes, 4), 4u);
        EXPECT_EQ(std::string(bytes, 4), "0123");
        EXPECT_EQ(file->write("ab", 2), 2u); // reads and writes share one position
        EXPECT_EQ(file->read(bytes, 16), 4u);
        EXPECT_EQ(std::string(bytes, 4), "6789");
    }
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
        ASSERT_TRUE(made->flush());
    }
    auto held = openExclusive(path, FileOpen::Existing);
    ASSERT_TRUE(held);
    // No one lets go: both give up after the wait.
    EXPECT_FALSE(openExclusive(path, FileOpen::Existing, 50));
    EXPECT_FALSE(openExclusive(path, FileOpen::CreateNew, 50));

    // Let go after a moment, as another copy does once it has read or written the table.
    struct Release {
        OpenedFile& file;
        static DWORD WINAPI run(void* self) {
            Sleep(300);
            static_cast<Release*>(self)->file.reset();
            return 0;
        }
    } release{held};
    HANDLE thread = CreateThread(nullptr, 0, &Release::run, &release, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(openExclusive(path, FileOpen::Existing));
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

// A new file appears under its name only at the flush, whole; a kill before it leaves none,
// and a file another copy made meanwhile is kept.
TEST_F(Win32ScoreFileOpen, ANewFileAppearsWholeOrNotAtAll) {
    const auto exists = [&](const std::string& name) {
        return GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES;
    };
    const std::string temporary = path + ".new-" + std::to_string(GetCurrentProcessId());
    {
        auto killed = openExclusive(path, FileOpen::CreateNew);
        ASSERT_TRUE(killed);
        EXPECT_EQ(killed->write("0123", 4), 4u);
        EXPECT_FALSE(exists(path));
    }
    EXPECT_FALSE(exists(path));
    EXPECT_FALSE(exists(temporary));
    {
        auto beaten = openExclusive(path, FileOpen::CreateNew);
        ASSERT_TRUE(beaten);
        beaten->write("mine", 4);
        HANDLE theirs = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(theirs, INVALID_HANDLE_VALUE);
        DWORD put = 0;
        WriteFile(theirs, "theirs", 6, &put, nullptr);
        CloseHandle(theirs);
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
        EXPECT_TRUE(openExclusive(path, FileOpen::ReadOnly, 50));
        EXPECT_EQ(openExclusive(path, FileOpen::Existing, 50).fault(), FileFault::HeldElsewhere);
        EXPECT_EQ(reader->write("x", 1), 0u);
        EXPECT_NE(reader->fault(), FileFault::None);
    }
    auto writer = openExclusive(path, FileOpen::Existing);
    ASSERT_TRUE(writer);
    EXPECT_EQ(openExclusive(path, FileOpen::ReadOnly, 50).fault(), FileFault::HeldElsewhere);
}

// A device under the file's name would block the first read, or swallow the table.
TEST(Win32ScoreFileKind, ADeviceIsNoFile) {
    EXPECT_FALSE(openExclusive("NUL", FileOpen::Existing));
    EXPECT_FALSE(openExclusive("CONIN$", FileOpen::Existing));
}

// A box opened while another is open (a timer runs inside the outer one's loop) must not
// hand the main window back when it closes: the outer box is still waiting for an answer.
namespace nested {

Win32Host* host = nullptr;
BOOL enabledUnderOuter = TRUE;
BOOL enabledInsideInner = TRUE;

void closeBox(const char* caption) {
    if (HWND box = FindWindowA("#32770", caption))
        PostMessageA(box, WM_COMMAND, IDOK, 0);
}

void CALLBACK closeInner(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    enabledInsideInner = IsWindowEnabled(host->window);
    closeBox("inner");
}

void CALLBACK openInner(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    SetTimer(nullptr, 0, 50, closeInner);
    host->messageBox("inner box", "inner", BoxButtons::Ok);
    enabledUnderOuter = IsWindowEnabled(host->window);
    closeBox("outer");
}

} // namespace nested

TEST(Win32Boxes, TheMainWindowStaysDisabledUntilTheOutermostBoxCloses) {
    Win32Host host;
    host.instance = GetModuleHandleA(nullptr);
    host.window = CreateWindowExA(0, "STATIC", "main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                  nullptr, host.instance, nullptr);
    ASSERT_NE(host.window, nullptr);
    nested::host = &host;
    SetTimer(nullptr, 0, 50, nested::openInner);
    host.messageBox("outer box", "outer", BoxButtons::Ok);
    EXPECT_FALSE(nested::enabledInsideInner);
    EXPECT_FALSE(nested::enabledUnderOuter) << "the inner box handed the window back";
    EXPECT_TRUE(IsWindowEnabled(host.window)) << "the outermost box gives it back";
    DestroyWindow(host.window);
}
