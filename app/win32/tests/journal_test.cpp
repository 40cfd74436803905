// The journal in the main window: a game played is kept in the folder and read back, a game
// left in play comes back paused where it was, Statistics shows what the kept games give,
// and a journal that cannot be written is told without holding the game.
// Runs under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "app/win32/main_window.h"
#include "app/win32/win32_host.h"
#include "journal/check.h"
#include "journal/share.h"
#include "res/resource.h"

using namespace quorvel;

namespace {

void pumpFor(DWORD ms) {
    const DWORD start = GetTickCount();
    MSG message{};
    while (GetTickCount() - start < ms) {
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
}

// A folder of its own under the temporary one, empty.
std::wstring freshFolder(const char* name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring dir =
        std::wstring(temp) + wide(name) + L"-" + wide(std::to_string(GetCurrentProcessId()));
    WIN32_FIND_DATAW item{};
    HANDLE search = FindFirstFileW((dir + L"\\*").c_str(), &item);
    if (search != INVALID_HANDLE_VALUE) {
        do
            DeleteFileW((dir + L"\\" + item.cFileName).c_str());
        while (FindNextFileW(search, &item));
        FindClose(search);
    }
    CreateDirectoryW(dir.c_str(), nullptr);
    return dir;
}

struct Shown {
    std::vector<CellCode> cells;
    std::array<std::int32_t, 3> queue{};
    std::int32_t countdown = 0;
    std::uint32_t score = 0;
    std::uint32_t board = 0;
};

Shown shownOf(const Game& game) {
    return {game.cells, game.queue, game.countdown, game.score, game.boardNumber};
}

void expectSame(const Shown& got, const Shown& expected, const char* what) {
    EXPECT_EQ(got.cells, expected.cells) << what;
    EXPECT_EQ(got.queue, expected.queue) << what;
    EXPECT_EQ(got.countdown, expected.countdown) << what;
    EXPECT_EQ(got.score, expected.score) << what;
    EXPECT_EQ(got.board, expected.board) << what;
}

// Pieces laid by a press and by keys, with the countdown running between them.
void play(HWND window) {
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(110, 15));
    pumpFor(300);
    PostMessageA(window, WM_KEYDOWN, VK_RIGHT, 1);
    PostMessageA(window, WM_KEYDOWN, VK_SPACE, 1);
    pumpFor(600);
}

namespace statistics {

MainWindow* main = nullptr;
std::wstring text;

void CALLBACK readAndClose(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = main->host.boxOwner();
    if (box == main->host.window)
        return; // not open yet
    KillTimer(nullptr, timer);
    wchar_t shown[16384] = {};
    GetWindowTextW(GetDlgItem(box, 1001), shown, 16384);
    text = shown;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

} // namespace statistics

// The visible windows of the thread that belong to another, captioned as the program's boxes.
BOOL CALLBACK collectBoxes(HWND window, LPARAM found) {
    wchar_t caption[32] = {};
    GetWindowTextW(window, caption, 32);
    if (IsWindowVisible(window) && std::wstring(caption) == L"quorvel" &&
        GetWindow(window, GW_OWNER) != nullptr)
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

} // namespace

TEST(Win32Journal, AGameIsKeptAndALeftGameComesBackPausedWhereItWas) {
    const std::wstring dir = freshFolder("quorvel-journal");
    HINSTANCE instance = GetModuleHandleA(nullptr);
    MainWindow::registerClass(instance, "QUORVEL_JOURNAL_TEST");
    Shown left;
    {
        MainWindow first;
        ASSERT_TRUE(first.create(instance, "QUORVEL_JOURNAL_TEST", "quorvel", SW_SHOWNORMAL));
        first.openJournal(dir);
        ASSERT_TRUE(first.journal().available());
        EXPECT_FALSE(first.journal().resumable()) << "a fresh folder has nothing to resume";
        play(first.host.window);
        ASSERT_TRUE(first.program.game);
        // The program ends with the game in play, as any end leaves it.
        left = shownOf(*first.program.game);
        DestroyWindow(first.host.window);
        pumpFor(100);
    }
    // Read back: the game in play is in the folder, its replay checking to the game left.
    const std::string inPlay = "in-play-" + std::to_string(GetCurrentProcessId()) + ".in-play";
    JournalStore store(dir);
    std::string stored;
    ASSERT_FALSE(store.read(inPlay, stored, Language::English));
    const journal::ReadEntry entry = journal::readEntry(stored);
    ASSERT_TRUE(entry.entry) << entry.refusal.reason;
    const journal::CheckOutcome checked = journal::checkKeptGame(entry.entry->replay);
    ASSERT_TRUE(checked.checked) << checked.refusal.reason << "\n" << entry.entry->replay;
    EXPECT_EQ(checked.checked->board, left.board);
    EXPECT_EQ(checked.checked->score, left.score);
    EXPECT_FALSE(checked.checked->finished);

    MainWindow again;
    ASSERT_TRUE(again.create(instance, "QUORVEL_JOURNAL_TEST", "quorvel", SW_SHOWNORMAL));
    again.openJournal(dir);
    ASSERT_TRUE(again.journal().resumable());
    // Kept as an unfinished game, which Statistics counts.
    statistics::main = &again;
    statistics::text.clear();
    SetTimer(nullptr, 0, 50, statistics::readAndClose);
    SendMessageA(again.host.window, WM_COMMAND, IDM_STATISTICS, 0);
    const Language language = again.host.language;
    EXPECT_NE(statistics::text.find(
                  wide(journal::fillText(text(TextId::StatsPlayed, language), {"1", "0"}))),
              std::wstring::npos)
        << utf8(statistics::text);
    EXPECT_NE(statistics::text.find(wide(journal::fillText(text(TextId::StatsUnfinished, language),
                                                           {std::to_string(left.score)}))),
              std::wstring::npos)
        << utf8(statistics::text);
    EXPECT_FALSE(again.program.paused()) << "the game goes on once Statistics closes";

    SendMessageA(again.host.window, WM_COMMAND, IDM_RESUME_GAME, 0);
    ASSERT_TRUE(again.program.game);
    expectSame(shownOf(*again.program.game), left, "resumed");
    EXPECT_TRUE(again.program.paused());
    EXPECT_FALSE(again.journal().resumable());
    // Its unfinished copy goes: the game is in play again.
    again.journal().flush();
    std::vector<journal::DamagedEntry> damaged;
    EXPECT_TRUE(again.journal().readAll(damaged).empty());
    EXPECT_TRUE(damaged.empty());
    // P goes on from there.
    PostMessageA(again.host.window, WM_KEYDOWN, 'P', 1);
    pumpFor(200);
    EXPECT_FALSE(again.program.paused());
    DestroyWindow(again.host.window);
    pumpFor(100);
}

TEST(Win32Journal, AFailedWriteIsToldOnceWithoutHoldingTheGame) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    MainWindow::registerClass(instance, "QUORVEL_JOURNAL_TEST");
    MainWindow main;
    ASSERT_TRUE(main.create(instance, "QUORVEL_JOURNAL_TEST", "quorvel", SW_SHOWNORMAL));
    // A folder that is not there: every write fails.
    main.openJournal(freshFolder("quorvel-journal-gone") + L"\\missing");
    play(main.host.window);
    play(main.host.window);
    // Told in a box of its own, which leaves the game playing and the keys where they were.
    std::vector<HWND> told;
    EnumThreadWindows(GetCurrentThreadId(), collectBoxes, reinterpret_cast<LPARAM>(&told));
    ASSERT_EQ(told.size(), 1u) << "told once";
    wchar_t words[1024] = {};
    GetDlgItemTextW(told[0], 0xFFFF, words, 1024);
    EXPECT_EQ(std::wstring(words).find(wideText(TextId::JournalFailed, main.host.language)), 0u);
    EXPECT_TRUE(IsWindowEnabled(main.host.window));
    EXPECT_FALSE(main.program.paused());
    EXPECT_NE(GetActiveWindow(), told[0]);
    // Beside the window, where there is room: the board stays in sight.
    RECT box{}, game{}, both{};
    GetWindowRect(told[0], &box);
    GetWindowRect(main.host.window, &game);
    EXPECT_FALSE(IntersectRect(&both, &box, &game));
    // Its OK closes it.
    SendMessageW(told[0], WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(IsWindow(told[0]));
    DestroyWindow(main.host.window);
    pumpFor(100);
}
