// Play Board: a board number asked for until it is one or cancelled, and the window's title.
#include <windows.h>

#include <algorithm>

#include "app/win32/language.h"
#include "app/win32/win32_host.h"
#include "program/program.h"
#include "res/resource.h"

namespace quorvel {

namespace {

// The dialog works on one BoardDialog that lives on askBoardNumber's stack: its address goes in as
// the creation parameter, WM_INITDIALOG stores it in DWLP_USER, and later messages read it back
// from there. OK parses the trimmed text and closes the dialog only when that gives a number;
// Cancel closes it with none. The modal call returns only once the dialog is gone, so
// askBoardNumber can then hand back what the state holds. windowTitle shares none of this and
// builds the title's bytes for a given code page.
struct BoardDialog {
    Win32Host& host;
    HWND main;
    Language language;
    std::optional<std::uint32_t> board;
};

std::wstring textOf(TextId id, Language language) {
    return wideText(id, language);
}

void centreOver(HWND dialog, HWND over) {
    RECT outer{}, box{};
    if (!GetWindowRect(over, &outer) || !GetWindowRect(dialog, &box))
        return;
    const RECT placed =
        placeOver({box.right - box.left, box.bottom - box.top}, outer, workAreaOf(over));
    // Only the position is applied: SWP_NOSIZE makes the two zeros count for nothing.
    SetWindowPos(dialog, nullptr, placed.left, placed.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string typedText(HWND dialog) {
    HWND edit = GetDlgItem(dialog, IDC_BOARD);
    // One more than the length, because GetWindowTextW counts the closing null in the size it is
    // given: "123" needs 4. The resize then cuts the text to what was really copied, and to
    // nothing on failure.
    std::wstring typed(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    typed.resize(static_cast<std::size_t>(
        std::max(GetWindowTextW(edit, typed.data(), static_cast<int>(typed.size())), 0)));
    return utf8(typed);
}

// Blanks around the number are no part of it.
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

INT_PTR CALLBACK BoardDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG has stored the pointer; Windows sends a dialog some messages before
    // that one.
    auto* state = reinterpret_cast<BoardDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        state = reinterpret_cast<BoardDialog*>(lParam);
        SetWindowTextW(dialog, textOf(TextId::BoardCaption, state->language).c_str());
        SetDlgItemTextW(dialog, IDC_BOARD_PROMPT,
                        textOf(TextId::BoardPrompt, state->language).c_str());
        SetDlgItemTextW(dialog, IDOK, textOf(TextId::NameOk, state->language).c_str());
        SetDlgItemTextW(dialog, IDCANCEL, textOf(TextId::NameCancel, state->language).c_str());
        centreOver(dialog, state->main);
        SetFocus(GetDlgItem(dialog, IDC_BOARD));
        return FALSE; // the focus is set
    }
    case WM_COMMAND:
        if (!state) // a command before WM_INITDIALOG has nowhere to go
            return FALSE;
        switch (LOWORD(wParam)) {
        case IDOK:
            // trimmed returns a view into typedText's temporary string, which lives until the end
            // of this statement; keeping the view in a variable would leave it dangling.
            state->board = parseBoardNumber(trimmed(typedText(dialog)));
            if (state->board) {
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            // Asked again, the refused text still there to be put right.
            {
                // The owner is the window on top, here this dialog as caught by askBoardNumber's
                // scope, so the dialog is disabled while the message shows. The inner block ends
                // the scope before the focus goes back to the edit.
                const Win32Host::BoxScope refusal(state->host, true);
                MessageBoxW(refusal.owner(), textOf(TextId::BoardRefused, state->language).c_str(),
                            textOf(TextId::BoardCaption, state->language).c_str(),
                            MB_OK | MB_ICONEXCLAMATION);
            }
            SetFocus(GetDlgItem(dialog, IDC_BOARD));
            // Selects the whole text, so typing replaces it.
            SendDlgItemMessageW(dialog, IDC_BOARD, EM_SETSEL, 0, -1);
            return TRUE;
        case IDCANCEL:
            state->board.reset();
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

} // namespace

std::optional<std::uint32_t> Win32Host::askBoardNumber() {
    BoardDialog state{*this, window, language, std::nullopt};
    const DLGTEMPLATE* dialog = dialogTemplate(instance, IDD_BOARD, language);
    if (!dialog)
        return std::nullopt;
    // Must be open before the dialog is created, as its hook learns the dialog's window at
    // creation, and must outlast it, as closing the scope enables the main window again.
    const BoxScope open(*this);
    DialogBoxIndirectParamW(instance, dialog, open.owner(), BoardDlgProc,
                            reinterpret_cast<LPARAM>(&state));
    // Empty after Cancel, and also when the dialog could not be opened, since only an accepted
    // number sets it.
    return state.board;
}

std::string windowTitle(std::string_view title, std::optional<std::uint32_t> board,
                        unsigned codePage) {
    std::string shown(title);
    if (!board)
        return shown;
    const std::string number = std::to_string(*board);
    // The em dash, else the horizontal bar (Shift JIS has it), else a hyphen: never a
    // question mark.
    for (const wchar_t dash : {L'\x2014', L'\x2015'}) {
        const std::wstring named = std::wstring(L" ") + dash + L" board " + wide(number);
        // Ample: the text is 9 characters and at most 10 digits, which is 21 bytes in UTF-8 with
        // its three-byte dash.
        char bytes[64];
        BOOL defaulted = FALSE;
        // For these two code pages WideCharToMultiByte fails if asked whether it used a default
        // character, so the pointer must be null there.
        const bool utf = codePage == CP_UTF8 || codePage == CP_UTF7;
        const int length =
            WideCharToMultiByte(codePage, 0, named.data(), static_cast<int>(named.size()), bytes,
                                sizeof bytes, nullptr, utf ? nullptr : &defaulted);
        // A failed conversion gives 0 and a dash the code page lacks sets defaulted; either way
        // the next dash is tried.
        if (length > 0 && !defaulted)
            return shown + std::string(bytes, static_cast<std::size_t>(length));
    }
    return shown + " - board " + number;
}

} // namespace quorvel
