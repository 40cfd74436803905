// The pause panel's two lines, written with GDI over the panel the game drew.
#include <windows.h>

#include "app/win32/win32_host.h"
#include "texts/texts.h"
#include "view/sprites.h"

namespace quorvel {

namespace {

COLORREF shownColorRef(PaletteIndex index, bool highContrast) {
    const Pixel colour = shownColour(index, highContrast);
    return RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

} // namespace

void Win32Host::drawPauseTexts() {
    if (!paintDC)
        return;
    const int width = CLIENT_SIZE.width, height = CLIENT_SIZE.height;
    const struct {
        TextArea area;
        TextId text;
        bool bold;
        COLORREF colour;
    } lines[] = {
        {pauseTitleArea(width, height), TextId::PausedTitle, true,
         shownColorRef(PAL_WHITE, look.highContrast())},
        {pauseHintArea(width, height), TextId::PausedHint, false,
         shownColorRef(PAL_YELLOW, look.highContrast())},
    };
    const LOGFONTW system = messageFont(STANDARD_DPI); // its height is set below
    // The paint's own device context: what is set here goes with it.
    SetBkMode(paintDC, TRANSPARENT);
    for (const auto& line : lines) {
        RECT box{origin.x + line.area.x * scale, origin.y + line.area.y * scale,
                 origin.x + (line.area.x + line.area.w) * scale,
                 origin.y + (line.area.y + line.area.h) * scale};
        LOGFONTW face = system;
        face.lfHeight = -(box.bottom - box.top) * 4 / 5; // the glyphs' em, in device pixels
        face.lfWidth = 0;
        face.lfWeight = line.bold ? FW_BOLD : FW_NORMAL;
        HFONT font = CreateFontIndirectW(&face);
        HGDIOBJ oldFont = font ? SelectObject(paintDC, font) : nullptr;
        SetTextColor(paintDC, line.colour);
        const std::wstring text = wideText(line.text, language);
        DrawTextW(paintDC, text.c_str(), static_cast<int>(text.size()), &box,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (font) {
            SelectObject(paintDC, oldFont);
            DeleteObject(font);
        }
    }
}

} // namespace quorvel
