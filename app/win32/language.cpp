// The player's language, from the user's interface language, and the resources written in it.
#include "app/win32/language.h"

#include "app/win32/win32_host.h"
#include "res/resource.h"

namespace quorvel {

namespace {

// Null when the resource is not found or not loaded. The pointer is into the module's own memory:
// there is nothing to free.
const void* resourceIn(HINSTANCE instance, int id, LPCSTR type, Language language) {
    HRSRC found = FindResourceExA(instance, type, MAKEINTRESOURCEA(id), resourceLanguage(language));
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    return loaded ? LockResource(loaded) : nullptr;
}

} // namespace

Language windowsLanguage() {
    // PRIMARYLANGID drops the sublanguage: 0x0411 becomes 0x11, LANG_JAPANESE. All other languages
    // get English.
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::Japanese
                                                                      : Language::English;
}

WORD resourceLanguage(Language language) {
    return language == Language::Japanese ? MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)
                                          : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
}

HMENU loadMainMenu(HINSTANCE instance, Language language) {
    const void* resource =
        resourceIn(instance, IDR_MAINMENU, MAKEINTRESOURCEA(4), language); // RT_MENU
    // LoadMenuA takes no language, so in the fallback Windows chooses which menu is loaded, while
    // the items added below are still in `language`.
    HMENU menu = resource ? LoadMenuIndirectA(resource)
                          : LoadMenuA(instance, MAKEINTRESOURCEA(IDR_MAINMENU));
    if (menu)
        addFileItems(GetSubMenu(menu, 0), language);
    return menu;
}

void addFileItems(HMENU file, Language language) {
    if (!file)
        return;
    // Starting from the count puts the English items at the menu's end when there is no Quit.
    int quit = GetMenuItemCount(file);
    for (int k = 0; k < GetMenuItemCount(file); ++k)
        if (GetMenuItemID(file, k) == IDM_QUIT)
            quit = k;
    // The Japanese menu keeps its items where they always were; the English one ends with
    // Quit, as the desktop's does.
    const bool afterQuit = language == Language::Japanese;
    // With Quit at 5, Japanese puts a separator at 6 and the items from 7. English puts its 14
    // entries at 5 to 18 and a separator at 19, which pushes Quit to 20.
    UINT at = static_cast<UINT>(afterQuit ? quit + 1 : quit);
    const auto separator = [&] {
        InsertMenuW(file, at++, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    };
    if (afterQuit)
        separator();
    for (const FileItem& item : FILE_ITEMS) {
        if (item.id == 0) {
            separator();
            continue;
        }
        std::wstring shown = wideText(item.text, language);
        // The English menu shows the keys beside its items.
        if (item.id == IDM_STOP_REPLAY && language == Language::English)
            shown += L"\tEsc";
        // A range test: the replay controls' ids must stay together between these two, with no
        // other item's id among them. A control numbered outside the range would start enabled.
        const bool control = item.id >= IDM_STOP_REPLAY && item.id <= IDM_REPLAY_SPEED_4;
        InsertMenuW(file, at++, MF_BYPOSITION | MF_STRING | (control ? MF_GRAYED : 0), item.id,
                    shown.c_str());
    }
    if (!afterQuit)
        separator();
}

const DLGTEMPLATE* nameDialogTemplate(HINSTANCE instance, Language language) {
    return dialogTemplate(instance, IDD_NAME, language);
}

// The result may be null, and it points into the module's resources, so a caller neither changes
// nor frees it.
const DLGTEMPLATE* dialogTemplate(HINSTANCE instance, int id, Language language) {
    return static_cast<const DLGTEMPLATE*>(
        resourceIn(instance, id, MAKEINTRESOURCEA(5), language)); // RT_DIALOG
}

} // namespace quorvel
