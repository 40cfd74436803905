// The resources in the player's language: the menu bar and the name dialog's template.
#pragma once

#include <windows.h>

#include "res/resource.h"
#include "texts/texts.h"

namespace quorvel {

// The player's language: Japanese where the user's interface language is Japanese.
Language windowsLanguage();

// The resource language that holds a language's texts.
WORD resourceLanguage(Language language);

// The main menu in the language, the resource's default one should that be missing, with
// the File menu's items of boards and replays.
HMENU loadMainMenu(HINSTANCE instance, Language language);

// The File menu's items after the game's own, in their order; an id of 0 is a separator. The
// replay's controls are greyed but while one plays back.
struct FileItem {
    TextId text;
    UINT id;
};
constexpr FileItem FILE_ITEMS[] = {
    {TextId::MenuPlayBoard, IDM_PLAY_BOARD},
    {TextId::MenuTodaysBoard, IDM_TODAYS_BOARD},
    {TextId::MenuSaveReplay, IDM_SAVE_REPLAY},
    {TextId::MenuOpenReplay, IDM_OPEN_REPLAY},
    {TextId::MenuFile, 0},
    {TextId::MenuStopReplay, IDM_STOP_REPLAY},
    {TextId::MenuReplayToEnd, IDM_REPLAY_TO_END},
    {TextId::MenuReplaySkip, IDM_REPLAY_SKIP},
    {TextId::MenuReplaySpeed1, IDM_REPLAY_SPEED_1},
    {TextId::MenuReplaySpeed2, IDM_REPLAY_SPEED_2},
    {TextId::MenuReplaySpeed4, IDM_REPLAY_SPEED_4},
    // The kept games.
    {TextId::MenuFile, 0},
    {TextId::MenuStatistics, IDM_STATISTICS},
    {TextId::MenuResumeGame, IDM_RESUME_GAME},
};
// Adds them: in Japanese after Quit, keeping the game's items as they were; in English
// before it, apart from both by separators.
void addFileItems(HMENU file, Language language);

// The name dialog's template in the language, or null.
const DLGTEMPLATE* nameDialogTemplate(HINSTANCE instance, Language language);
// Any dialog's template in the language, or null.
const DLGTEMPLATE* dialogTemplate(HINSTANCE instance, int id, Language language);

} // namespace quorvel
