// The resources compiled into quorvel.exe, read back as Windows reads them: the Japanese
// texts must arrive as the right UTF-16, the dialog exactly as laid out. Runs under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "res/resource.h"

namespace {

HMODULE program() {
    static HMODULE module = LoadLibraryExA(QUORVEL_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    return module;
}

struct Bytes {
    const std::uint8_t* data = nullptr;
    DWORD size = 0;
};

Bytes resource(int id, LPCWSTR type) {
    HRSRC found = FindResourceExW(program(), type, MAKEINTRESOURCEW(id),
                                  MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    if (!found)
        return {};
    return {static_cast<const std::uint8_t*>(LockResource(LoadResource(program(), found))),
            SizeofResource(program(), found)};
}

// Reads a dialog template field by field.
struct Reader {
    const std::uint8_t* at;
    std::uint16_t word() {
        std::uint16_t v = static_cast<std::uint16_t>(at[0] | at[1] << 8);
        at += 2;
        return v;
    }
    std::uint32_t dword() {
        std::uint32_t low = word();
        return low | static_cast<std::uint32_t>(word()) << 16;
    }
    std::u16string text() {
        std::u16string s;
        while (std::uint16_t c = word())
            s += static_cast<char16_t>(c);
        return s;
    }
    // A class or title: an 0xFFFF-prefixed ordinal, or a text.
    std::u16string nameOrOrdinal() {
        if (at[0] == 0xFF && at[1] == 0xFF) {
            word();
            return u"#" + std::u16string(1, static_cast<char16_t>(word()));
        }
        return text();
    }
    void alignDword(const std::uint8_t* base) {
        while ((at - base) % 4)
            ++at;
    }
};

std::u16string menuText(HMENU menu, UINT position) {
    wchar_t buffer[64] = {};
    GetMenuStringW(menu, position, buffer, 64, MF_BYPOSITION);
    return std::u16string(reinterpret_cast<const char16_t*>(buffer));
}

} // namespace

TEST(Win32Resources, TheProgramLoads) {
    ASSERT_NE(program(), nullptr) << QUORVEL_EXE;
}

TEST(Win32Resources, StringsNameTheWindowAndItsClass) {
    wchar_t text[100];
    ASSERT_GT(LoadStringW(program(), IDS_TITLE, text, 100), 0);
    EXPECT_STREQ(text, L"quorvel");
    ASSERT_GT(LoadStringW(program(), IDS_CLASS, text, 100), 0);
    EXPECT_STREQ(text, L"QUORVEL");
}

TEST(Win32Resources, MenuCarriesTheJapaneseTextsAndCommandIds) {
    struct Item {
        std::u16string text; // empty: a separator
        UINT id;
    };
    struct Popup {
        std::u16string text;
        std::vector<Item> items;
    };
    const std::vector<Popup> expected = {
        {u"ﾌｧｲﾙ(&F)",
         {{u"新しいｹﾞｰﾑ(&N)", IDM_NEW},
          {u"ﾊｲｽｺｱ(&S)", IDM_HIGHSCORE},
          {u"", 0},
          {u"終了(&Q)", IDM_QUIT}}},
        {u"ｵﾌﾟｼｮﾝ(&O)",
         {{u"簡単ﾓｰﾄﾞ(&E)", IDM_EASY},
          {u"通常ﾓｰﾄﾞ(&N)", IDM_NORMAL},
          {u"ﾊｰﾄﾞﾓｰﾄﾞ(&H)", IDM_HARD},
          {u"", 0},
          {u"ｻｳﾝﾄﾞｵﾝ(&O)", IDM_SOUND_ON},
          {u"ｻｳﾝﾄﾞｵﾌ(&F)", IDM_SOUND_OFF}}},
        {u"ﾍﾙﾌﾟ(&H)", {{u"ﾊﾞｰｼﾞｮﾝ(&A)", IDM_ABOUT}}},
    };
    HMENU bar = LoadMenuW(program(), MAKEINTRESOURCEW(IDR_MAINMENU));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), static_cast<int>(expected.size()));
    for (UINT p = 0; p < expected.size(); ++p) {
        EXPECT_TRUE(menuText(bar, p) == expected[p].text) << "menu " << p;
        HMENU popup = GetSubMenu(bar, static_cast<int>(p));
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(expected[p].items.size()));
        for (UINT i = 0; i < expected[p].items.size(); ++i) {
            const Item& item = expected[p].items[i];
            const UINT state = GetMenuState(popup, i, MF_BYPOSITION);
            EXPECT_EQ((state & MF_SEPARATOR) != 0, item.text.empty()) << p << "/" << i;
            if (item.text.empty())
                continue;
            EXPECT_EQ(state & (MF_CHECKED | MF_GRAYED), 0u) << p << "/" << i;
            EXPECT_TRUE(menuText(popup, i) == item.text) << p << "/" << i;
            EXPECT_EQ(GetMenuItemID(popup, static_cast<int>(i)), item.id) << p << "/" << i;
        }
    }
    DestroyMenu(bar);
}

TEST(Win32Resources, NameDialogIsLaidOutExactly) {
    const Bytes dialog = resource(IDD_NAME, MAKEINTRESOURCEW(5)); // RT_DIALOG
    ASSERT_NE(dialog.data, nullptr);
    Reader r{dialog.data};
    EXPECT_EQ(r.dword(), 0x80C800C0u) << "style";
    EXPECT_EQ(r.dword(), 0u) << "extended style";
    ASSERT_EQ(r.word(), 4) << "controls";
    const std::uint16_t frame[4] = {r.word(), r.word(), r.word(), r.word()};
    EXPECT_EQ(std::vector<int>(frame, frame + 4), (std::vector<int>{0, 0, 113, 51}));
    EXPECT_TRUE(r.nameOrOrdinal().empty()) << "no menu";
    EXPECT_TRUE(r.nameOrOrdinal().empty()) << "the standard dialog class";
    EXPECT_TRUE(r.text() == u"ﾊｲｽｺｱ");
    EXPECT_EQ(r.word(), 9) << "point size";
    EXPECT_TRUE(r.text() == u"ＭＳ Ｐゴシック");

    constexpr std::uint32_t CHILD = WS_CHILD | WS_VISIBLE;
    struct Control {
        std::uint32_t style;
        int x, y, cx, cy;
        std::uint16_t id;
        std::u16string windowClass, text;
    };
    const Control expected[] = {
        {CHILD | WS_TABSTOP | BS_DEFPUSHBUTTON, 79, 7, 27, 14, IDOK, u"#\x80", u"OK"},
        {CHILD | WS_TABSTOP | BS_PUSHBUTTON, 79, 24, 27, 14, IDCANCEL, u"#\x80", u"ｷｬﾝｾﾙ"},
        {CHILD | WS_GROUP | SS_LEFT, 7, 7, 47, 19, 0xFFFF, u"#\x82", u"名前を入力してください。"},
        {CHILD | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, 7, 29, 62, 14, IDC_NAME,
         u"#\x81", u""},
    };
    for (const Control& c : expected) {
        r.alignDword(dialog.data);
        EXPECT_EQ(r.dword(), c.style) << c.id;
        EXPECT_EQ(r.dword(), 0u) << c.id;
        const int rect[4] = {r.word(), r.word(), r.word(), r.word()};
        EXPECT_EQ(std::vector<int>(rect, rect + 4), (std::vector<int>{c.x, c.y, c.cx, c.cy}));
        EXPECT_EQ(r.word(), c.id);
        EXPECT_TRUE(r.nameOrOrdinal() == c.windowClass) << c.id;
        EXPECT_TRUE(r.nameOrOrdinal() == c.text) << c.id;
        EXPECT_EQ(r.word(), 0) << "creation data of " << c.id;
    }
    EXPECT_LE(static_cast<DWORD>(r.at - dialog.data), dialog.size);
}

TEST(Win32Resources, IconsSheetAndSoundsAreThere) {
    struct Group {
        int id;
        std::vector<int> sizes;
    };
    for (const Group& g : {Group{IDI_MAIN, {32, 16}}, Group{IDI_SMALL, {16}}}) {
        const Bytes group = resource(g.id, MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
        ASSERT_NE(group.data, nullptr) << g.id;
        Reader r{group.data};
        r.word();
        EXPECT_EQ(r.word(), 1);
        ASSERT_EQ(r.word(), g.sizes.size()) << g.id;
        for (int size : g.sizes) {
            EXPECT_EQ(r.at[0], size);
            EXPECT_EQ(r.at[2], 16) << "colours";
            r.at += 14; // GRPICONDIRENTRY
        }
    }
    const Bytes sheet = resource(IDB_SHEET, MAKEINTRESOURCEW(2)); // RT_BITMAP
    ASSERT_GE(sheet.size, 40u);
    const auto* info = reinterpret_cast<const BITMAPINFOHEADER*>(sheet.data);
    EXPECT_EQ(info->biWidth, 180);
    EXPECT_EQ(info->biHeight, 122);
    EXPECT_EQ(info->biBitCount, 4);

    struct Wave {
        int id;
        DWORD size;
    };
    for (const Wave& w :
         {Wave{IDW_TICK, 530}, Wave{IDW_ZERO, 232}, Wave{IDW_FLOW, 7378}, Wave{IDW_OVER, 2612}}) {
        const Bytes wav = resource(w.id, L"WAVE");
        ASSERT_NE(wav.data, nullptr) << w.id;
        EXPECT_EQ(wav.size, w.size) << w.id;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(wav.data), 4), "RIFF") << w.id;
    }
}
