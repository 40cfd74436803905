// The player's language, from the user's interface language, and the resources written in it.
#include "app/win32/language.h"

#include "app/win32/win32_host.h"
#include "res/resource.h"

namespace quorvel {

namespace {

// Chooses one of two languages from the user's interface language and finds the menu and the name
// dialog in it. Both loaders look through resourceIn, where a failed find or load comes back as
// null, and each leaves a way on from that null.
const void* resourceIn(HINSTANCE instance, int id, LPCSTR type, Language language) {
    HRSRC found = FindResourceExA(instance, type, MAKEINTRESOURCEA(id), resourceLanguage(language));
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    return loaded ? LockResource(loaded) : nullptr;
}

} // namespace

Language windowsLanguage() {
    // Only the primary language counts: 0x0411 gives 0x11, LANG_JAPANESE, whatever the
    // sublanguage.
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::Japanese
                                                                      : Language::English;
}

WORD resourceLanguage(Language language) {
    return language == Language::Japanese ? MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)
                                          : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
}

HMENU loadMainMenu(HINSTANCE instance, Language language) {
    const void* menu = resourceIn(instance, IDR_MAINMENU, MAKEINTRESOURCEA(4), language); // RT_MENU
    // By id alone Windows picks the language.
    return menu ? LoadMenuIndirectA(menu) : LoadMenuA(instance, MAKEINTRESOURCEA(IDR_MAINMENU));
}

const DLGTEMPLATE* nameDialogTemplate(HINSTANCE instance, Language language) {
    // On null askName opens IDD_NAME by its id.
    return static_cast<const DLGTEMPLATE*>(
        resourceIn(instance, IDD_NAME, MAKEINTRESOURCEA(5), language)); // RT_DIALOG
}

} // namespace quorvel
