// The menu bar: every item's text and command id, as the menu resource holds them, and the
// desktop's shortcuts. The texts are the resource's Japanese; the English ones are their
// translations (translations/quorvel_en.ts).
#pragma once

#include <QtGlobal>
#include <array>

#include "res/options.h"
#include "res/resource.h"

namespace quorvel {

// A command id of 0 is a separator.
struct MenuItemDef {
    const char* text;
    int id;
};

struct MenuDef {
    const char* title;
    std::array<MenuItemDef, 6> items;
    int count;
};

// The desktop's own command: the front end answers it, and the game never sees it.
constexpr int IDM_HOW_TO_PLAY = 32790;

// The translation context of the menu texts.
constexpr char MENU_CONTEXT[] = "Menu";

constexpr std::array<MenuDef, 3> MAIN_MENU{{
    {QT_TRANSLATE_NOOP("Menu", "ﾌｧｲﾙ(&F)"),
     {{{QT_TRANSLATE_NOOP("Menu", "新しいｹﾞｰﾑ(&N)"), IDM_NEW},
       {QT_TRANSLATE_NOOP("Menu", "ﾊｲｽｺｱ(&S)"), IDM_HIGHSCORE},
       {"", 0},
       {QT_TRANSLATE_NOOP("Menu", "終了(&Q)"), IDM_QUIT}}},
     4},
    {QT_TRANSLATE_NOOP("Menu", "ｵﾌﾟｼｮﾝ(&O)"),
     {{{QT_TRANSLATE_NOOP("Menu", "簡単ﾓｰﾄﾞ(&E)"), IDM_EASY},
       {QT_TRANSLATE_NOOP("Menu", "通常ﾓｰﾄﾞ(&N)"), IDM_NORMAL},
       {QT_TRANSLATE_NOOP("Menu", "ﾊｰﾄﾞﾓｰﾄﾞ(&H)"), IDM_HARD},
       {"", 0},
       {QT_TRANSLATE_NOOP("Menu", "ｻｳﾝﾄﾞｵﾝ(&O)"), IDM_SOUND_ON},
       {QT_TRANSLATE_NOOP("Menu", "ｻｳﾝﾄﾞｵﾌ(&F)"), IDM_SOUND_OFF}}},
     6},
    {QT_TRANSLATE_NOOP("Menu", "ﾍﾙﾌﾟ(&H)"),
     {{{QT_TRANSLATE_NOOP("Menu", "遊び方(&H)"), IDM_HOW_TO_PLAY},
       {QT_TRANSLATE_NOOP("Menu", "ﾊﾞｰｼﾞｮﾝ(&A)"), IDM_ABOUT}}},
     2},
}};

// Shortcuts in Qt's portable key names, shown beside the menu texts; the first is shown.
struct ShortcutDef {
    int id;
    std::array<const char*, 2> keys;
};
constexpr std::array<ShortcutDef, 4> MENU_SHORTCUTS{{
    {IDM_NEW, {"Ctrl+N", "F2"}},
    {IDM_HIGHSCORE, {"Ctrl+H", nullptr}},
    {IDM_QUIT, {"Ctrl+Q", nullptr}},
    {IDM_HOW_TO_PLAY, {"F1", nullptr}},
}};

} // namespace quorvel
