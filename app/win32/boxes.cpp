// The boxes: each owned by the window on top when it opens, message boxes over the game.
#include <windows.h>

#include <algorithm>
#include <string>

#include "app/win32/win32_host.h"

namespace quorvel {

namespace {

// The scope whose box has not yet been created; the thread's one box opening at a time.
Win32Host::BoxScope* catching = nullptr;

} // namespace

std::wstring wide(std::string_view utf8) {
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                        length);
    return text;
}

std::string utf8(std::wstring_view wide) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length,
                        nullptr, nullptr);
    return text;
}

std::string textIn(TextId id, Language language) {
    return text(id, language);
}

std::wstring wideText(TextId id, Language language) {
    return wide(text(id, language));
}

Win32Host::BoxScope::BoxScope(Win32Host& host, bool centred)
    : host_(host), owner_(host.boxOwner()), index_(host.boxes_.size()), hook_(nullptr),
      outer_(catching), centred_(centred) {
    host_.boxes_.push_back(nullptr);
    // The box's window is the first one created with this owner; without the hook a box
    // opened over it falls back to the next known owner.
    catching = this;
    hook_ = SetWindowsHookExA(WH_CBT, catchBox, nullptr, GetCurrentThreadId());
}

Win32Host::BoxScope::~BoxScope() {
    if (hook_)
        UnhookWindowsHookEx(hook_);
    if (catching == this)
        catching = outer_;
    host_.boxes_.resize(index_);
    // Each box gave its owner back; the main window is enabled only once none is open.
    EnableWindow(host_.window, host_.boxes_.empty() ? TRUE : FALSE);
}

LRESULT CALLBACK Win32Host::BoxScope::catchBox(int code, WPARAM wParam, LPARAM lParam) {
    BoxScope* scope = catching;
    if (!scope)
        return CallNextHookEx(nullptr, code, wParam, lParam);
    HWND& box = scope->host_.boxes_[scope->index_];
    bool caught = false;
    if (code == HCBT_CREATEWND && !box &&
        reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->hwndParent == scope->owner_) {
        box = reinterpret_cast<HWND>(wParam);
        caught = !scope->centred_;
    } else if (code == HCBT_ACTIVATE && box && reinterpret_cast<HWND>(wParam) == box) {
        // Laid out and about to show: it moves over the game before it is seen.
        RECT rect{}, over{};
        GetWindowRect(box, &rect);
        GetWindowRect(scope->host_.window, &over);
        const RECT placed = placeOver({rect.right - rect.left, rect.bottom - rect.top}, over,
                                      workAreaOf(scope->host_.window));
        SetWindowPos(box, nullptr, placed.left, placed.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        caught = true;
    }
    if (caught) {
        UnhookWindowsHookEx(scope->hook_);
        scope->hook_ = nullptr;
        catching = scope->outer_;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

HWND Win32Host::boxOwner() const {
    for (auto box = boxes_.rbegin(); box != boxes_.rend(); ++box)
        if (*box && IsWindow(*box))
            return *box;
    return window;
}

BoxAnswer Win32Host::messageBox(const std::string& text, const std::string& caption,
                                BoxButtons buttons) {
    const BoxScope open(*this, true);
    // The game's texts are UTF-8, names too (shownName), so the box takes them as Unicode.
    if (buttons == BoxButtons::Ok) {
        MessageBoxW(open.owner(), wide(text).c_str(), wide(caption).c_str(), MB_OK);
        return BoxAnswer::Ok;
    }
    // Only a plain No counts as No: a box that fails to open answers Yes.
    return MessageBoxW(open.owner(), wide(text).c_str(), wide(caption).c_str(), MB_YESNO) == IDNO
               ? BoxAnswer::No
               : BoxAnswer::Yes;
}

} // namespace quorvel
