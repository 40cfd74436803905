// The resources compiled into quorvel.exe, read back as Windows reads them: the menus and
// the name dialogs carry the table of texts' Japanese and English as the right UTF-16, the
// dialogs exactly as laid out, the Japanese ones byte for byte as ever. Runs under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "res/resource.h"
#include "texts/texts.h"

using quorvel::Language;
using quorvel::TextId;

namespace {

// Checks the resources inside the built executable, without running it. One module handle is
// loaded on first use and shared by the tests; resource() finds an entry by id, type and language
// and gives a view of its bytes. From there a test hashes the bytes, walks them with Reader, or
// hands them to Windows to build a real menu, while strings, keys and icons are loaded by Windows
// straight from the module. Expected wording comes from the table of texts through textOf(),
// turned into UTF-16 so that it compares with what Windows stores. The module stays loaded until
// the process ends, so the views stay valid in every test.
HMODULE program() {
    // Loaded as data, the program's code does not run. A failed load is kept as null, and the
    // resource calls take a null module to mean the test's own executable, so TheProgramLoads
    // checks the handle by itself.
    static HMODULE module = LoadLibraryExA(QUORVEL_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    return module;
}

// A view into the loaded module, which owns the memory; nothing here is freed. Null data with size
// 0 means the resource was not found.
struct Bytes {
    const std::uint8_t* data = nullptr;
    DWORD size = 0;
};

// MAKELANGID puts the sublanguage above the low ten bits: Japanese is 0x11 with sublanguage 1, so
// 0x0411, and US English is 0x09 with 1, so 0x0409. Neutral is 0.
constexpr WORD JAPANESE = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
constexpr WORD ENGLISH = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr WORD NEUTRAL = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);

WORD languageId(Language language) {
    return language == Language::Japanese ? JAPANESE : ENGLISH;
}

// The type is either a number through MAKEINTRESOURCEW or a name such as L"WAVE". The RT_ macros
// follow the UNICODE setting, so the numbers are written out to stay wide in either build.
Bytes resource(int id, LPCWSTR type, WORD language = JAPANESE) {
    HRSRC found = FindResourceExW(program(), type, MAKEINTRESOURCEW(id), language);
    if (!found)
        return {};
    return {static_cast<const std::uint8_t*>(LockResource(LoadResource(program(), found))),
            SizeofResource(program(), found)};
}

// Reads a dialog template field by field.
struct Reader {
    // The next byte to read. Each read moves it on, so calls must follow the order of the fields;
    // the dialog test compares it with the resource's size after the last control.
    const std::uint8_t* at;
    std::uint16_t word() {
        // Low byte first, and built from single bytes so that the position needs no alignment: C8
        // 80 gives 0x80C8.
        std::uint16_t v = static_cast<std::uint16_t>(at[0] | at[1] << 8);
        at += 2;
        return v;
    }
    std::uint32_t dword() {
        // The low word is read in a statement of its own because the two sides of | may be
        // evaluated in either order. C0 00 C8 80 gives 0x00C0, then 0x80C8, so 0x80C800C0.
        std::uint32_t low = word();
        return low | static_cast<std::uint32_t>(word()) << 16;
    }
    std::u16string text() {
        std::u16string s;
        // The closing zero is consumed too, so an empty text still moves the position by two bytes
        // and the next field is read from its right place.
        while (std::uint16_t c = word())
            s += static_cast<char16_t>(c);
        return s;
    }
    // A class or title: an 0xFFFF-prefixed ordinal, or a text.
    std::u16string nameOrOrdinal() {
        // Looks without moving, so that a plain text is still read from its first character. FF FF
        // 80 00 becomes "#" followed by the character 0x80, the form in which the expected window
        // classes are written.
        if (at[0] == 0xFF && at[1] == 0xFF) {
            word();
            return u"#" + std::u16string(1, static_cast<char16_t>(word()));
        }
        return text();
    }
    // Counts from the start of the template, not from the memory address: a control header due at
    // offset 50 begins at 52.
    void alignDword(const std::uint8_t* base) {
        while ((at - base) % 4)
            ++at;
    }
};

std::u16string utf16(const char* utf8) {
    wchar_t buffer[1024] = {};
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, buffer, 1024);
    // wchar_t is 16 bits wide on Windows, so the units carry over one for one. The length -1 above
    // had the terminator converted as well, and the string ends there.
    return std::u16string(reinterpret_cast<const char16_t*>(buffer));
}

std::u16string textOf(TextId id, Language language) {
    return utf16(quorvel::text(id, language));
}

// FNV-1a, to hold a resource to the bytes it has always had.
std::uint32_t fingerprint(const Bytes& bytes) {
    // Unsigned arithmetic wraps modulo 2^32, which the hash relies on. No bytes at all return this
    // starting value, so a missing resource fails the comparison without being read.
    std::uint32_t hash = 2166136261u;
    for (DWORD i = 0; i < bytes.size; ++i)
        hash = (hash ^ bytes.data[i]) * 16777619u;
    return hash;
}

// Asks by position because separators have no command id to ask by. The text comes back whole,
// including the tab and key name after it, and is cut at 63 characters.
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
    // LoadStringW returns the number of characters, 0 when the string is missing; stopping there
    // keeps the unset buffer from being compared.
    ASSERT_GT(LoadStringW(program(), IDS_TITLE, text, 100), 0);
    EXPECT_STREQ(text, L"quorvel");
    ASSERT_GT(LoadStringW(program(), IDS_CLASS, text, 100), 0);
    EXPECT_STREQ(text, L"QUORVEL");
}

TEST(Win32Resources, TheJapaneseMenuAndDialogAreTheBytesTheyHaveAlwaysBeen) {
    const Bytes menu = resource(IDR_MAINMENU, MAKEINTRESOURCEW(4)); // RT_MENU
    const Bytes dialog = resource(IDD_NAME, MAKEINTRESOURCEW(5));   // RT_DIALOG
    EXPECT_EQ(menu.size, 316u);
    // Changing any one byte always changes this hash, since each step maps different values to
    // different values. A deliberate edit of the Japanese menu needs a new number here, and a new
    // size if the length moves.
    EXPECT_EQ(fingerprint(menu), 0xcd0895e2u);
    EXPECT_EQ(dialog.size, 202u);
    EXPECT_EQ(fingerprint(dialog), 0x84a28e5bu);
}

TEST(Win32Resources, EachMenuCarriesTheTableOfTextsAndTheCommandIds) {
    struct Item {
        std::optional<TextId> text; // none: a separator
        UINT id;
        std::u16string keys; // shown in the English menu
        // Left out of the list before the Japanese menu is compared, which keeps positions in
        // step: the options popup has eight entries in English and six in Japanese.
        bool englishOnly;
    };
    struct Popup {
        TextId text;
        std::vector<Item> items;
    };
    const Item separator{std::nullopt, 0, u"", false};
    const std::vector<Popup> expected = {
        {TextId::MenuFile,
         {{TextId::MenuNew, IDM_NEW, u"F2", false},
          {TextId::MenuHighScores, IDM_HIGHSCORE, u"Ctrl+H", false},
          separator,
          {TextId::MenuQuit, IDM_QUIT, u"", false}}},
        {TextId::MenuOptions,
         {{TextId::MenuEasy, IDM_EASY, u"", false},
          {TextId::MenuNormal, IDM_NORMAL, u"", false},
          {TextId::MenuHard, IDM_HARD, u"", false},
          separator,
          {TextId::MenuSoundOn, IDM_SOUND_ON, u"", false},
          {TextId::MenuSoundOff, IDM_SOUND_OFF, u"", false},
          // The Japanese menu stays as it is: there the system's high-contrast mode decides.
          {std::nullopt, 0, u"", true},
          {TextId::MenuHighContrast, IDM_HIGH_CONTRAST, u"", true}}},
        // The Japanese menu stays as it is; F1 works there all the same.
        {TextId::MenuHelp,
         {{TextId::MenuHowToPlay, IDM_HOW_TO_PLAY, u"F1", true},
          {TextId::MenuAbout, IDM_ABOUT, u"", false}}},
    };
    for (Language language : {Language::Japanese, Language::English}) {
        const bool english = language == Language::English;
        const Bytes bytes = resource(IDR_MAINMENU, MAKEINTRESOURCEW(4), languageId(language));
        ASSERT_NE(bytes.data, nullptr) << english;
        // Builds the menu from the very bytes found for this language. LoadMenuW takes no language
        // and would choose one itself.
        HMENU bar = LoadMenuIndirectW(bytes.data);
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(GetMenuItemCount(bar), static_cast<int>(expected.size()));
        for (UINT p = 0; p < expected.size(); ++p) {
            EXPECT_TRUE(menuText(bar, p) == textOf(expected[p].text, language)) << "menu " << p;
            HMENU popup = GetSubMenu(bar, static_cast<int>(p));
            ASSERT_NE(popup, nullptr);
            std::vector<Item> items;
            for (const Item& item : expected[p].items)
                if (english || !item.englishOnly)
                    items.push_back(item);
            ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(items.size())) << english;
            for (UINT i = 0; i < items.size(); ++i) {
                const Item& item = items[i];
                const UINT state = GetMenuState(popup, i, MF_BYPOSITION);
                EXPECT_EQ((state & MF_SEPARATOR) != 0, !item.text) << p << "/" << i;
                if (!item.text)
                    continue;
                std::u16string shown = textOf(*item.text, language);
                // Windows keeps the key name in the item's own text after a tab, so New Game is
                // expected as its text, a tab and "F2" in English, and as the text alone in
                // Japanese.
                if (english && !item.keys.empty())
                    shown += u"\t" + item.keys;
                EXPECT_EQ(state & (MF_CHECKED | MF_GRAYED), 0u) << p << "/" << i;
                EXPECT_TRUE(menuText(popup, i) == shown) << english << " " << p << "/" << i;
                EXPECT_EQ(GetMenuItemID(popup, static_cast<int>(i)), item.id) << p << "/" << i;
            }
        }
        // Destroys the popups with the bar, so those from GetSubMenu need no call of their own.
        DestroyMenu(bar);
    }
}

TEST(Win32Resources, TheKeysAreTheOnesTheEnglishMenuShows) {
    HACCEL table = LoadAcceleratorsW(program(), MAKEINTRESOURCEW(IDA_MAIN));
    ASSERT_NE(table, nullptr);
    // Room for twice the four keys expected, so that an added key shows in the count instead of
    // being cut off.
    ACCEL keys[8] = {};
    const int count = CopyAcceleratorTableW(table, keys, 8);
    struct Key {
        BYTE flags;
        WORD key;
        WORD command;
    };
    const std::vector<Key> expected = {{FVIRTKEY, VK_F2, IDM_NEW},
                                       {FVIRTKEY | FCONTROL, 'N', IDM_NEW},
                                       {FVIRTKEY | FCONTROL, 'H', IDM_HIGHSCORE},
                                       {FVIRTKEY, VK_F1, IDM_HOW_TO_PLAY}};
    ASSERT_EQ(count, static_cast<int>(expected.size()));
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(keys[i].fVirt & ~0x80, expected[i].flags) << i; // 0x80 marks the last
        EXPECT_EQ(keys[i].key, expected[i].key) << i;
        EXPECT_EQ(keys[i].cmd, expected[i].command) << i;
    }
    EXPECT_NE(resource(IDA_MAIN, MAKEINTRESOURCEW(9), NEUTRAL).data, nullptr)
        << "one table for both languages"; // RT_ACCELERATOR
}

TEST(Win32Resources, EachNameDialogIsLaidOutExactly) {
    constexpr std::uint32_t CHILD = WS_CHILD | WS_VISIBLE;
    struct Control {
        std::uint32_t style;
        int x, y, cx, cy;
        // 0xFFFF is the usual -1 of a static text as the template's 16-bit field holds it.
        std::uint16_t id;
        std::u16string windowClass;
        std::optional<TextId> text;
    };
    struct Layout {
        Language language;
        int width;
        int pointSize;
        std::u16string font;
        std::vector<Control> controls;
    };
    // Controls stand in template order, which is also the order Tab follows, so swapping two of
    // them fails even when each is otherwise right.
    const Layout layouts[] = {
        {Language::Japanese,
         113,
         9,
         u"ＭＳ Ｐゴシック",
         {{CHILD | WS_TABSTOP | BS_DEFPUSHBUTTON, 79, 7, 27, 14, IDOK, u"#\x80", TextId::NameOk},
          {CHILD | WS_TABSTOP | BS_PUSHBUTTON, 79, 24, 27, 14, IDCANCEL, u"#\x80",
           TextId::NameCancel},
          {CHILD | WS_GROUP | SS_LEFT, 7, 7, 47, 19, 0xFFFF, u"#\x82", TextId::NamePrompt},
          {CHILD | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, 7, 29, 62, 14, IDC_NAME,
           u"#\x81", std::nullopt}}},
        // Wider, for the English prompt on two lines and buttons of the usual size.
        {Language::English,
         160,
         8,
         u"MS Shell Dlg",
         {{CHILD | WS_TABSTOP | BS_DEFPUSHBUTTON, 103, 7, 50, 14, IDOK, u"#\x80", TextId::NameOk},
          {CHILD | WS_TABSTOP | BS_PUSHBUTTON, 103, 24, 50, 14, IDCANCEL, u"#\x80",
           TextId::NameCancel},
          {CHILD | WS_GROUP | SS_LEFT, 7, 7, 89, 19, 0xFFFF, u"#\x82", TextId::NamePrompt},
          {CHILD | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, 7, 29, 89, 14, IDC_NAME,
           u"#\x81", std::nullopt}}},
    };
    for (const Layout& layout : layouts) {
        const Bytes dialog =
            resource(IDD_NAME, MAKEINTRESOURCEW(5), languageId(layout.language)); // RT_DIALOG
        ASSERT_NE(dialog.data, nullptr);
        Reader r{dialog.data};
        // The bit 0x40 in this style is DS_SETFONT; because it is set, a point size and a font
        // name follow the caption and are read below.
        EXPECT_EQ(r.dword(), 0x80C800C0u) << "style";
        EXPECT_EQ(r.dword(), 0u) << "extended style";
        ASSERT_EQ(r.word(), layout.controls.size()) << "controls";
        // A braced list is evaluated from left to right, so the four reads keep the template's
        // order: x, y, width, height. Arguments of a function call would not promise that.
        const std::uint16_t frame[4] = {r.word(), r.word(), r.word(), r.word()};
        EXPECT_EQ(std::vector<int>(frame, frame + 4), (std::vector<int>{0, 0, layout.width, 51}));
        EXPECT_TRUE(r.nameOrOrdinal().empty()) << "no menu";
        EXPECT_TRUE(r.nameOrOrdinal().empty()) << "the standard dialog class";
        EXPECT_TRUE(r.text() == textOf(TextId::NameCaption, layout.language));
        EXPECT_EQ(r.word(), layout.pointSize) << "point size";
        EXPECT_TRUE(r.text() == layout.font);
        for (const Control& c : layout.controls) {
            // Needed before the first control too, since the caption and font name can end at any
            // even offset.
            r.alignDword(dialog.data);
            EXPECT_EQ(r.dword(), c.style) << c.id;
            EXPECT_EQ(r.dword(), 0u) << c.id;
            const int rect[4] = {r.word(), r.word(), r.word(), r.word()};
            EXPECT_EQ(std::vector<int>(rect, rect + 4), (std::vector<int>{c.x, c.y, c.cx, c.cy}));
            EXPECT_EQ(r.word(), c.id);
            EXPECT_TRUE(r.nameOrOrdinal() == c.windowClass) << c.id;
            EXPECT_TRUE(r.nameOrOrdinal() == (c.text ? textOf(*c.text, layout.language) : u""))
                << c.id;
            // A count other than zero would mean extra bytes before the next control, and the
            // reads after it would be out of step.
            EXPECT_EQ(r.word(), 0) << "creation data of " << c.id;
        }
        EXPECT_LE(static_cast<DWORD>(r.at - dialog.data), dialog.size);
    }
}

TEST(Win32Resources, IconsSheetAndSoundsAreThere) {
    struct Group {
        int id;
        std::vector<int> sizes;
    };
    for (const Group& g :
         {Group{IDI_MAIN, {16, 24, 32, 48, 256}}, Group{IDI_SMALL, {16, 24, 32}}}) {
        const Bytes group = resource(g.id, MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
        ASSERT_NE(group.data, nullptr) << g.id;
        Reader r{group.data};
        r.word();
        EXPECT_EQ(r.word(), 1);
        ASSERT_EQ(r.word(), g.sizes.size()) << g.id;
        for (int size : g.sizes) {
            // The width is one byte, so 48 is stored as 48 and 256 wraps to 0.
            EXPECT_EQ(r.at[0], size % 256) << "256 is written 0";
            EXPECT_EQ(r.at[6], 32) << "bits per pixel";
            // An entry is 14 bytes here, not the 16 of an .ico file: a two-byte resource id takes
            // the place of the four-byte file offset.
            r.at += 14; // GRPICONDIRENTRY
        }
        // Windows itself makes each size from the resource, alpha and all.
        for (int size : g.sizes) {
            HICON icon = static_cast<HICON>(
                LoadImageW(program(), MAKEINTRESOURCEW(g.id), IMAGE_ICON, size, size, 0));
            ASSERT_NE(icon, nullptr) << g.id << " at " << size;
            ICONINFO info{};
            ASSERT_TRUE(GetIconInfo(icon, &info));
            BITMAP colour{};
            GetObjectW(info.hbmColor, sizeof colour, &colour);
            EXPECT_EQ(colour.bmWidth, size);
            // GetIconInfo makes new bitmaps for the caller, so both are deleted apart from the
            // icon. The icon was loaded without LR_SHARED and is this test's to destroy.
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
            DestroyIcon(icon);
        }
    }
    const Bytes sheet = resource(IDB_SHEET, MAKEINTRESOURCEW(2)); // RT_BITMAP
    ASSERT_GE(sheet.size, 40u);
    // A bitmap resource has no file header, so the 40-byte info header is at its very start.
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

TEST(Win32Resources, TheVersionNamesTheProgramAndItsLicence) {
    const Bytes version = resource(1, MAKEINTRESOURCEW(16), NEUTRAL); // RT_VERSION
    ASSERT_NE(version.data, nullptr);
    // VerQueryValueW returns pointers into this block, so it must outlive them; value() copies
    // each string out, and the fixed block is read while it still exists.
    std::vector<std::uint8_t> copy(version.data, version.data + version.size);
    auto value = [&](const wchar_t* name) {
        void* text = nullptr;
        UINT length = 0;
        // The folder name is language and code page in hexadecimal: 0409 is US English and 04B0 is
        // 1200, Unicode.
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        // A missing entry becomes an empty string, so the comparison fails with a readable
        // difference instead of reading through null.
        if (!VerQueryValueW(copy.data(), path.c_str(), &text, &length) || !text)
            return std::wstring();
        return std::wstring(static_cast<const wchar_t*>(text));
    };
    EXPECT_EQ(value(L"ProductName"), L"quorvel");
    EXPECT_EQ(value(L"FileDescription"), L"quorvel, a pipe-laying puzzle game");
    EXPECT_EQ(value(L"FileVersion"), L"1.0");
    EXPECT_EQ(value(L"ProductVersion"), L"1.0");
    EXPECT_EQ(value(L"OriginalFilename"), L"quorvel.exe");
    EXPECT_NE(value(L"LegalCopyright").find(L"MIT licence"), std::wstring::npos);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(copy.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // Major version in the high word, minor in the low: 1 and 0, agreeing with the "1.0" strings
    // above.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

// Per-monitor where the system has it, system-aware otherwise; no execution level, which
// would end the redirection of the score file in the Windows directory.
TEST(Win32Resources, TheManifestDeclaresDpiAwarenessAndNoExecutionLevel) {
    const Bytes manifest = resource(1, MAKEINTRESOURCEW(24), NEUTRAL); // RT_MANIFEST
    ASSERT_NE(manifest.data, nullptr);
    // The size is passed because a manifest resource does not have to end with a zero.
    const std::string text(reinterpret_cast<const char*>(manifest.data), manifest.size);
    // Matching from the ">" to the closing tag pins the whole value while leaving the opening
    // tag's attributes free.
    EXPECT_NE(text.find(">true/pm</dpiAware>"), std::string::npos);
    EXPECT_NE(text.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos);
    EXPECT_EQ(text.find("requestedExecutionLevel"), std::string::npos);
    EXPECT_EQ(text.find("trustInfo"), std::string::npos);
}
