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

// The File menu's items after the game's own, in their order.
struct FileItem {
    TextId text;
    UINT id;
};
constexpr FileItem FILE_ITEMS[] = {
    {TextId::MenuPlayBoard, IDM_PLAY_BOARD},
    {TextId::MenuTodaysBoard, IDM_TODAYS_BOARD},
};
// Adds them: in Japanese after Quit, keeping the game's items as they were; in English
// before it, apart from both by separators.
void addFileItems(HMENU file, Language language);

// The name dialog's template in the language, or null.
const DLGTEMPLATE* nameDialogTemplate(HINSTANCE instance, Language language);
// Any dialog's template in the language, or null.
const DLGTEMPLATE* dialogTemplate(HINSTANCE instance, int id, Language language);

} // namespace quorvel
