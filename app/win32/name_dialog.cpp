// The name dialog 134 and its NameDlgProc: pre-filled with the last name, read whole on OK.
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
};

INT_PTR CALLBACK NameDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        const auto* state = reinterpret_cast<const NameDialog*>(lParam);
        // Over another box it still opens at the corner of the main window's client area.
        if (GetWindow(dialog, GW_OWNER) != state->main) {
            POINT corner{0, 0};
            ClientToScreen(state->main, &corner);
            SetWindowPos(dialog, nullptr, corner.x, corner.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        HWND edit = GetDlgItem(dialog, IDC_NAME);
        if (!state->prefill.empty()) {
            SendDlgItemMessageA(dialog, IDC_NAME, WM_SETTEXT, 0,
                                reinterpret_cast<LPARAM>(state->prefill.c_str()));
            // Wholly selected, so typing replaces it.
            SendDlgItemMessageA(dialog, IDC_NAME, EM_SETSEL, 0, -1);
        }
        SetFocus(edit);
        return FALSE; // the focus is set
    }
    case WM_COMMAND: {
        auto* state = reinterpret_cast<NameDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
        switch (LOWORD(wParam)) {
        case IDOK: {
            if (!state) // a command before WM_INITDIALOG has nowhere to go
                return FALSE;
            // The whole text: the game makes the cut, so it can see what was typed.
            std::string text(
                static_cast<std::size_t>(GetWindowTextLengthA(GetDlgItem(dialog, IDC_NAME))) + 1,
                '\0');
            const LRESULT got = SendDlgItemMessageA(dialog, IDC_NAME, WM_GETTEXT, text.size(),
                                                    reinterpret_cast<LPARAM>(text.data()));
            text.resize(static_cast<std::size_t>(std::max<LRESULT>(got, 0)));
            state->typed = std::move(text);
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    }
    default:
        return FALSE;
    }
}

} // namespace

std::optional<std::string> Win32Host::askName(const std::string& prefill) {
    NameDialog state{window, prefill, std::nullopt};
    const BoxScope open(*this);
    if (const DLGTEMPLATE* dialog = nameDialogTemplate(instance, language))
        DialogBoxIndirectParamA(instance, dialog, open.owner(), NameDlgProc,
                                reinterpret_cast<LPARAM>(&state));
    else
        DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_NAME), open.owner(), NameDlgProc,
                        reinterpret_cast<LPARAM>(&state));
    return state.typed;
}

} // namespace quorvel
