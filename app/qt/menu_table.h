// The menu bar: every item's text and command id, as the menu resource holds them.
#pragma once

#include <array>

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

constexpr std::array<MenuDef, 3> MAIN_MENU{{
    {"ﾌｧｲﾙ(&F)",
     {{{"新しいｹﾞｰﾑ(&N)", IDM_NEW}, {"ﾊｲｽｺｱ(&S)", IDM_HIGHSCORE}, {"", 0}, {"終了(&Q)", IDM_QUIT}}},
     4},
    {"ｵﾌﾟｼｮﾝ(&O)",
     {{{"簡単ﾓｰﾄﾞ(&E)", IDM_EASY},
       {"通常ﾓｰﾄﾞ(&N)", IDM_NORMAL},
       {"ﾊｰﾄﾞﾓｰﾄﾞ(&H)", IDM_HARD},
       {"", 0},
       {"ｻｳﾝﾄﾞｵﾝ(&O)", IDM_SOUND_ON},
       {"ｻｳﾝﾄﾞｵﾌ(&F)", IDM_SOUND_OFF}}},
     6},
    {"ﾍﾙﾌﾟ(&H)", {{{"ﾊﾞｰｼﾞｮﾝ(&A)", IDM_ABOUT}}}, 1},
}};

// The options carry check marks; only the game sets them.
constexpr bool isOptionCommand(int id) {
    return id >= IDM_EASY && id <= IDM_SOUND_OFF;
}

} // namespace quorvel
