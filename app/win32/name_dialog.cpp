// The name dialog 134 and its NameDlgProc: pre-filled with the last name, read whole on OK.
// The dialog is a Unicode one, so nothing typed turns into "?" on the way to the game, and
// its edit takes no more than the score file keeps.
#include <windows.h>

#include <algorithm>

#include "app/win32/language.h"
#include "app/win32/win32_host.h"
#include "res/resource.h"

namespace quorvel {

namespace {

struct NameDialog {
    HWND main;
    const std::string& prefill;
    std::optional<std::string> typed;
    // The edit's text as last taken whole: a change past the limit goes back to it.
    std::wstring kept;
    // Ended by OK or Cancel; a dialog destroyed otherwise went with its closing owner.
    bool ended = false;
};

std::wstring editText(HWND dialog) {
    HWND edit = GetDlgItem(dialog, IDC_NAME);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        std::max(GetWindowTextW(edit, text.data(), static_cast<int>(text.size())), 0)));
    return text;
}

// Typing stops where the name would no longer be kept whole in the encoding it is stored in.
void keepWithinLimit(HWND dialog, NameDialog& state) {
    const std::wstring text = editText(dialog);
    if (nameFitsIn(utf8(text), CP_ACP)) {
        state.kept = text;
        return;
    }
    DWORD caret = 0;
    SendDlgItemMessageW(dialog, IDC_NAME, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
    const std::size_t added = text.size() - std::min(text.size(), state.kept.size());
    SetDlgItemTextW(dialog, IDC_NAME, state.kept.c_str());
    const DWORD back = caret >= added ? static_cast<DWORD>(caret - added) : 0;
    SendDlgItemMessageW(dialog, IDC_NAME, EM_SETSEL, back, back);
    MessageBeep(MB_OK);
}

INT_PTR CALLBACK NameDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        auto* state = reinterpret_cast<NameDialog*>(lParam);
        // Over another box it still opens at the corner of the main window's client area.
        if (GetWindow(dialog, GW_OWNER) != state->main) {
            POINT corner{0, 0};
            ClientToScreen(state->main, &corner);
            SetWindowPos(dialog, nullptr, corner.x, corner.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        HWND edit = GetDlgItem(dialog, IDC_NAME);
        if (!state->prefill.empty()) {
            state->kept = wide(state->prefill);
            SetDlgItemTextW(dialog, IDC_NAME, state->kept.c_str());
            // Wholly selected, so typing replaces it.
            SendDlgItemMessageW(dialog, IDC_NAME, EM_SETSEL, 0, -1);
        }
        SetFocus(edit);
        return FALSE; // the focus is set
    }
    case WM_COMMAND: {
        auto* state = reinterpret_cast<NameDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
        switch (LOWORD(wParam)) {
        case IDC_NAME:
            if (state && HIWORD(wParam) == EN_CHANGE)
                keepWithinLimit(dialog, *state);
            return FALSE;
        case IDOK: {
            if (!state) // a command before WM_INITDIALOG has nowhere to go
                return FALSE;
            // The whole text: the game makes the cut, so it can see what was typed.
            state->typed = utf8(editText(dialog));
            state->ended = true;
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        case IDCANCEL:
            if (state)
                state->ended = true;
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    }
    case WM_DESTROY: {
        // The program told to close with the dialog open: the name typed is kept as typed,
        // as OK would keep it, rather than dropped for the one Cancel would leave.
        auto* state = reinterpret_cast<NameDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
        if (state && !state->ended)
            state->typed = utf8(editText(dialog));
        return FALSE;
    }
    default:
        return FALSE;
    }
}

} // namespace

std::optional<std::string> Win32Host::askName(const std::string& prefill) {
    NameDialog state{window, prefill, std::nullopt, {}, false};
    const BoxScope open(*this);
    if (const DLGTEMPLATE* dialog = nameDialogTemplate(instance, language))
        DialogBoxIndirectParamW(instance, dialog, open.owner(), NameDlgProc,
                                reinterpret_cast<LPARAM>(&state));
    else
        DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_NAME), open.owner(), NameDlgProc,
                        reinterpret_cast<LPARAM>(&state));
    return state.typed;
}

} // namespace quorvel
