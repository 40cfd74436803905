// The resources in the player's language: the menu bar and the name dialog's template.
#pragma once

#include <windows.h>

#include "texts/texts.h"

namespace quorvel {

// The player's language: Japanese where the user's interface language is Japanese.
Language windowsLanguage();

// The resource language that holds a language's texts.
WORD resourceLanguage(Language language);

// The main menu in the language; the resource's default one should that be missing.
HMENU loadMainMenu(HINSTANCE instance, Language language);

// The name dialog's template in the language, or null.
const DLGTEMPLATE* nameDialogTemplate(HINSTANCE instance, Language language);

} // namespace quorvel
