// How to Play: a dialog of the program's own, as tall as its text where the screen allows,
// scrolling where it does not, on the game's monitor and over the game.
#include <windows.h>

#include <algorithm>
#include <string>

#include "app/win32/win32_host.h"

namespace quorvel {

namespace {

// Each text after the break that leads it.
struct HowToPlayLine {
    TextId id;
    // The edit control breaks lines at a carriage return and line feed together, so one pair
    // starts a new line and two leave a blank line between.
    const char* before;
};
constexpr HowToPlayLine HOW_TO_PLAY[] = {
    {TextId::HowToPlayRules, ""},
    {TextId::HowToPlayCosts, "\r\n\r\n"},
    {TextId::HowToPlayScoring, "\r\n\r\n"},
    {TextId::HowToPlayItems, "\r\n\r\n"},
    {TextId::HowToPlayItemPause, "\r\n"},
    {TextId::HowToPlayItemFaster, "\r\n"},
    {TextId::HowToPlayItemSlower, "\r\n"},
    {TextId::HowToPlayItemDouble, "\r\n"},
    {TextId::HowToPlayItemHalve, "\r\n"},
    {TextId::HowToPlayObstacle, "\r\n"},
    {TextId::HowToPlayBoardKeys, "\r\n\r\n"},
    {TextId::HowToPlayKeysWindows, "\r\n\r\n"},
};

// The text's column in average character widths: about 60 letters, or 30 kanji.
constexpr int COLUMN_CHARACTERS = 62;
// Must differ from IDOK and IDCANCEL, because howToPlayProc closes the dialog on any WM_COMMAND
// carrying either id, and an edit control sends such messages too.
constexpr int ID_TEXT = 1001;

// Lives on showText's stack for as long as the dialog is open and is reached through the dialog's
// DWLP_USER. The caller fills in the window and texts; layOut adds the font, which showText
// deletes, and the edit control's original procedure, which textProc calls.
struct HowToPlayState {
    HWND main;
    std::wstring text;
    std::wstring caption;
    std::wstring close;
    HFONT font = nullptr;
    WNDPROC editProc = nullptr;
};

// The text takes the arrows and the page keys, but Return, Escape and Tab are the dialog's.
LRESULT CALLBACK textProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    // The state hangs on the parent, so the dialog must have stored it before the control is given
    // this procedure.
    auto* state = reinterpret_cast<HowToPlayState*>(GetWindowLongPtrW(GetParent(edit), DWLP_USER));
    const LRESULT result = CallWindowProcW(state->editProc, edit, message, wParam, lParam);
    return message == WM_GETDLGCODE ? result & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB) : result;
}

// With no ES_AUTOHSCROLL the control wraps at its width, which layOut's line count relies on.
// Returns null if the control cannot be made.
HWND createText(HWND dialog, const HowToPlayState& state, RECT at, bool scrolls) {
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_READONLY |
                        (scrolls ? WS_VSCROLL : 0);
    HWND edit = CreateWindowExW(0, L"EDIT", nullptr, style, at.left, at.top, at.right - at.left,
                                at.bottom - at.top, dialog, reinterpret_cast<HMENU>(ID_TEXT),
                                nullptr, nullptr);
    if (!edit)
        return nullptr;
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    SetWindowTextW(edit, state.text.c_str());
    return edit;
}

// Measures the font, works out the room on the work area, lets the edit control wrap the text to
// find its height, and then sizes the dialog around the text and button. Runs once, from
// WM_INITDIALOG, while the dialog still has its provisional size.
void layOut(HWND dialog, HowToPlayState& state) {
    const unsigned dpi = windowDpi(state.main);
    LOGFONTW face = messageFont(dpi);
    state.font = CreateFontIndirectW(&face);
    HDC dc = GetDC(dialog);
    HGDIOBJ old = SelectObject(dc, state.font ? state.font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE closeText{};
    GetTextExtentPoint32W(dc, state.close.c_str(), static_cast<int>(state.close.size()),
                          &closeText);
    // The DC gets its old font back before release, so the new one is no longer selected in it and
    // can be deleted later.
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    // At least 1, as the room is divided by it below.
    const int line = std::max<int>(metrics.tmHeight, 1);
    // 11 pixels at 96 dpi, so 22 at 192.
    const int margin = MulDiv(11, static_cast<int>(dpi), 96);
    const int scrollBar = GetSystemMetrics(SM_CXVSCROLL);

    const RECT work = workAreaOf(state.main);
    // What the frame and caption take, whatever the theme.
    RECT outer{}, client{};
    GetWindowRect(dialog, &outer);
    GetClientRect(dialog, &client);
    // A client rectangle starts at 0, 0, so its right and bottom are its width and height.
    const int frameWidth = outer.right - outer.left - client.right;
    const int frameHeight = outer.bottom - outer.top - client.bottom;

    const int buttonHeight = line * 7 / 4;
    const int buttonWidth = std::max<int>(closeText.cx + 2 * line, MulDiv(75, dpi, 96));
    // Room for a scroll bar is set aside even if none is needed, so adding one later still fits
    // the work area.
    const int roomWidth = work.right - work.left - frameWidth - 2 * margin - scrollBar;
    // With an average width of 7 the column is 62 * 7 = 434 pixels, less on a narrow screen, but
    // never narrower than the button, even where that exceeds the room.
    const int textWidth =
        std::max(std::min(COLUMN_CHARACTERS * static_cast<int>(metrics.tmAveCharWidth), roomWidth),
                 buttonWidth);
    // The three margins lie above the text, between text and button, and below the button.
    const int roomHeight = work.bottom - work.top - frameHeight - 3 * margin - buttonHeight;

    // The control wraps the text itself, so it is asked how many lines it made.
    RECT at{margin, margin, margin + textWidth, margin + line};
    // A trial control one line high: wrapping depends on the width alone, so the count is right
    // before the height is known.
    HWND edit = createText(dialog, state, at, false);
    const int lines = edit ? static_cast<int>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0)) : 1;
    int textHeight = lines * line;
    if (textHeight > roomHeight) {
        if (edit)
            DestroyWindow(edit);
        // Whole lines only: a room of 500 with lines of 16 gives 31 lines, or 496 pixels. Three
        // lines is the least, even if the room is smaller.
        textHeight = std::max(roomHeight / line, 3) * line;
        // Widened by just the scroll bar, so the text keeps the column it was measured with.
        at.right += scrollBar;
        at.bottom = at.top + textHeight;
        edit = createText(dialog, state, at, true);
    } else if (edit) {
        SetWindowPos(edit, nullptr, 0, 0, textWidth, textHeight, SWP_NOMOVE | SWP_NOZORDER);
    }
    // Done last, when the control is the one that stays; the trial one may have been destroyed
    // above.
    if (edit)
        state.editProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(textProc)));

    const int width = margin + (at.right - at.left) + margin;
    const int height = margin + textHeight + margin + buttonHeight + margin;
    // Its id is IDOK, so a click arrives as the WM_COMMAND that closes the dialog.
    HWND button = CreateWindowExW(
        0, L"BUTTON", state.close.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
        width - margin - buttonWidth, height - margin - buttonHeight, buttonWidth, buttonHeight,
        dialog, reinterpret_cast<HMENU>(IDOK), nullptr, nullptr);
    if (button)
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    // Makes Return press the button while the text has the focus.
    SendMessageW(dialog, DM_SETDEFID, IDOK, 0);

    RECT over{};
    GetWindowRect(state.main, &over);
    // Width and height so far are the client area's; the frame is added because the window is
    // placed by its outer size.
    const RECT placed = placeOver({width + frameWidth, height + frameHeight}, over, work);
    SetWindowPos(dialog, nullptr, placed.left, placed.top, placed.right - placed.left,
                 placed.bottom - placed.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowTextW(dialog, state.caption.c_str());
    if (edit) {
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, 0); // nothing selected, at the top
    }
}

INT_PTR CALLBACK howToPlayProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        // Stored before layOut, which installs textProc and sends the control messages that look
        // it up.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        layOut(dialog, *reinterpret_cast<HowToPlayState*>(lParam));
        return FALSE; // the focus is set
    case WM_COMMAND:
        // IDCANCEL comes from Escape, though no button carries it.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        EndDialog(dialog, IDOK);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void Win32Host::showHowToPlay() {
    std::string text;
    // Joined as UTF-8 and converted to wide text once, below.
    for (const HowToPlayLine& line : HOW_TO_PLAY)
        text.append(line.before).append(textIn(line.id, language));
    showText(wideText(TextId::HowToPlayCaption, language), wide(text),
             wideText(TextId::HowToPlayClose, language));
}

void Win32Host::showText(const std::wstring& caption, const std::wstring& text,
                         const std::wstring& close) {
    HowToPlayState state{window, text, caption, close};
    // An empty dialog; its text and button are made to the measure of the screen.
    struct alignas(DWORD) Template {
        DLGTEMPLATE dialog;
        // A dialog template is followed in memory by its menu, class and title; a single zero word
        // for each means no menu, the standard dialog class and no title.
        WORD menu, windowClass, title;
    } empty{};
    empty.dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // Provisional: layOut takes only the frame's thickness from this size, then sets the real one.
    empty.dialog.cx = 100;
    empty.dialog.cy = 100;
    {
        const BoxScope open(*this);
        DialogBoxIndirectParamW(instance, &empty.dialog, open.owner(), howToPlayProc,
                                reinterpret_cast<LPARAM>(&state));
    }
    // Only after the modal call has returned, as the dialog's controls draw with this font until
    // they are destroyed.
    if (state.font)
        DeleteObject(state.font);
}

} // namespace quorvel
