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
    EXPECT_EQ(openExclusive(path, FileOpen::Existing), nullptr);
    {
        auto file = openExclusive(path, FileOpen::CreateNew);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->write("0123456789", 10), 10u);
        EXPECT_TRUE(file->flush());
    }
    {
        auto file = openExclusive(path, FileOpen::Existing);
        ASSERT_NE(file, nullptr);
        char bytes[16] = {};
        EXPECT_EQ(file->read(bytes, 4), 4u);
        EXPECT_EQ(std::string(bytes, 4), "0123");
        EXPECT_EQ(file->write("ab", 2), 2u); // reads and writes share one position
        EXPECT_EQ(file->read(bytes, 16), 4u);
        EXPECT_EQ(std::string(bytes, 4), "6789");
    }
    EXPECT_EQ(openExclusive(path, FileOpen::CreateNew), nullptr);
    auto file = openExclusive(path, FileOpen::Existing);
    ASSERT_NE(file, nullptr);
    char bytes[16] = {};
    EXPECT_EQ(file->read(bytes, 16), 10u);
    EXPECT_EQ(std::string(bytes, 10), "0123ab6789");
}

TEST_F(Win32ScoreFileOpen, AFileHeldOpenIsWaitedForABoundedTime) {
    auto held = openExclusive(path, FileOpen::CreateNew);
    ASSERT_NE(held, nullptr);
    // No one lets go: both give up after the wait.
    EXPECT_EQ(openExclusive(path, FileOpen::Existing, 50), nullptr);
    EXPECT_EQ(openExclusive(path, FileOpen::CreateNew, 50), nullptr);

    // Let go after a moment, as another copy does once it has read or written the table.
    struct Release {
        std::unique_ptr<HostFile>& file;
        static DWORD WINAPI run(void* self) {
            Sleep(300);
            static_cast<Release*>(self)->file.reset();
            return 0;
        }
    } release{held};
    HANDLE thread = CreateThread(nullptr, 0, &Release::run, &release, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(openExclusive(path, FileOpen::Existing), nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

// A device under the file's name would block the first read, or swallow the table.
TEST(Win32ScoreFileKind, ADeviceIsNoFile) {
    EXPECT_EQ(openExclusive("NUL", FileOpen::Existing), nullptr);
    EXPECT_EQ(openExclusive("CONIN$", FileOpen::Existing), nullptr);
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
