// The menu bar: every item's text and command id, as the menu resource holds them, and the
// desktop's shortcuts. The texts, Japanese and English, are the table of texts' own.
#pragma once

#include <array>

#include "res/options.h"
#include "res/resource.h"
#include "texts/texts.h"

namespace quorvel {

// A command id of 0 is a separator.
struct MenuItemDef {
    TextId text;
    int id;
};

struct MenuDef {
    TextId title;
    std::array<MenuItemDef, 20> items;
    int count;
};

constexpr MenuItemDef SEPARATOR{TextId::MenuFile, 0};

constexpr std::array<MenuDef, 3> MAIN_MENU{{
    {TextId::MenuFile,
     {{{TextId::MenuNew, IDM_NEW},
       {TextId::MenuHighScores, IDM_HIGHSCORE},
       SEPARATOR,
       // The boards and replays, after the game's own items and apart from them.
       {TextId::MenuPlayBoard, IDM_PLAY_BOARD},
       {TextId::MenuTodaysBoard, IDM_TODAYS_BOARD},
       {TextId::MenuSaveReplay, IDM_SAVE_REPLAY},
       {TextId::MenuOpenReplay, IDM_OPEN_REPLAY},
       // The kept games.
       {TextId::MenuStatistics, IDM_STATISTICS},
       {TextId::MenuShareGame, IDM_SHARE_GAME},
       {TextId::MenuResumeGame, IDM_RESUME_GAME},
       SEPARATOR,
       // A replay's controls, enabled while one plays.
       {TextId::MenuStopReplay, IDM_STOP_REPLAY},
       {TextId::MenuReplayToEnd, IDM_REPLAY_TO_END},
       {TextId::MenuReplaySkip, IDM_REPLAY_SKIP},
       {TextId::MenuReplaySpeed1, IDM_REPLAY_SPEED_1},
       {TextId::MenuReplaySpeed2, IDM_REPLAY_SPEED_2},
       {TextId::MenuReplaySpeed4, IDM_REPLAY_SPEED_4},
       SEPARATOR,
       {TextId::MenuQuit, IDM_QUIT}}},
     19},
    {TextId::MenuOptions,
     {{{TextId::MenuEasy, IDM_EASY},
       {TextId::MenuNormal, IDM_NORMAL},
       {TextId::MenuHard, IDM_HARD},
       SEPARATOR,
       {TextId::MenuSoundOn, IDM_SOUND_ON},
       {TextId::MenuSoundOff, IDM_SOUND_OFF},
       SEPARATOR,
       // The front end's own look, kept apart from the game's two options.
       {TextId::MenuHighContrast, IDM_HIGH_CONTRAST}}},
     8},
    {TextId::MenuHelp,
     {{{TextId::MenuHowToPlay, IDM_HOW_TO_PLAY}, {TextId::MenuAbout, IDM_ABOUT}}},
     2},
}};

// Shortcuts in Qt's portable key names, shown beside the menu texts; the first is shown.
struct ShortcutDef {
    int id;
    std::array<const char*, 2> keys;
};
constexpr std::array<ShortcutDef, 5> MENU_SHORTCUTS{{
    {IDM_NEW, {"Ctrl+N", "F2"}},
    {IDM_STOP_REPLAY, {"Esc", nullptr}},
    {IDM_HIGHSCORE, {"Ctrl+H", nullptr}},
    {IDM_QUIT, {"Ctrl+Q", nullptr}},
    {IDM_HOW_TO_PLAY, {"F1", nullptr}},
}};

} // namespace quorvel

namespace quorvel {

// The replay's controls, and the speed each of the speed items sets.
constexpr std::array<int, 6> REPLAY_CONTROLS{IDM_STOP_REPLAY,    IDM_REPLAY_TO_END,
                                             IDM_REPLAY_SKIP,    IDM_REPLAY_SPEED_1,
                                             IDM_REPLAY_SPEED_2, IDM_REPLAY_SPEED_4};
struct SpeedItem {
    int id;
    int factor;
};
constexpr std::array<SpeedItem, 3> REPLAY_SPEEDS{
    {{IDM_REPLAY_SPEED_1, 1}, {IDM_REPLAY_SPEED_2, 2}, {IDM_REPLAY_SPEED_4, 4}}};

} // namespace quorvel
