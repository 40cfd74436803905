// Names between the Windows program and every other: typed as Unicode, stored in the ANSI
// code page where they fit in it and as UTF-8 where not, read back by one rule.
#include <windows.h>

#include "app/win32/win32_host.h"
#include "seam/utf8.h"

namespace quorvel {

namespace {

std::wstring decoded(std::string_view bytes, UINT codePage) {
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, text.data(), length);
    return text;
}

// The text in the code page; `lossy` when a character has no code there.
std::string encoded(std::wstring_view text, UINT codePage, bool* lossy) {
    const int size = static_cast<int>(text.size());
    BOOL usedDefault = FALSE;
    // Only the ANSI code pages take a default character to report; UTF-8 has no loss.
    BOOL* used = codePage == CP_UTF8 ? nullptr : &usedDefault;
    const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int length =
        WideCharToMultiByte(codePage, flags, text.data(), size, nullptr, 0, nullptr, used);
    std::string bytes(static_cast<std::size_t>(std::max(length, 0)), '\0');
    WideCharToMultiByte(codePage, flags, text.data(), size, bytes.data(), length, nullptr, used);
    if (lossy)
        *lossy = usedDefault != FALSE;
    return bytes;
}

} // namespace

std::string storedNameIn(std::string_view typed, unsigned codePage) {
    const std::wstring text = wide(typed);
    bool lossy = false;
    const std::string ansi = encoded(text, codePage, &lossy);
    if (!lossy && decoded(ansi, codePage) == text) {
        const std::string cut = ansi.substr(0, ansiCut(ansi, codePage, 9));
        // Code-page bytes that also read as UTF-8 would come back as another name.
        if (!readsAsUtf8(cut))
            return cut;
    }
    return std::string(typed.substr(0, utf8Cut(typed, 9)));
}

std::string shownNameIn(std::string_view stored, unsigned codePage) {
    return readsAsUtf8(stored) ? std::string(stored) : utf8(decoded(stored, codePage));
}

bool nameFitsIn(std::string_view typed, unsigned codePage) {
    return shownNameIn(storedNameIn(typed, codePage), codePage) == typed;
}

std::string Win32Host::storedName(std::string_view typed) const {
    return storedNameIn(typed, CP_ACP);
}

std::string Win32Host::shownName(std::string_view stored) const {
    return shownNameIn(stored, CP_ACP);
}

} // namespace quorvel
