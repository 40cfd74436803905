// High contrast: quorvel's second palette, and the shown picture recoloured with it.
#pragma once

#include "seam/canvas.h"
#include "view/sprites.h"

namespace quorvel {

// Light grounds, near-black pipes and outlines, a bright liquid and a red cursor between
// the two: what tells the game's state apart stands 3:1 or more apart (contrast_test holds
// every such pair). Entries the sheet never uses keep their colour.
constexpr unsigned char HIGH_CONTRAST_RGB[16][3] = {
    {0, 0, 0},       {255, 228, 196}, {208, 248, 208}, {200, 176, 0},   {0, 0, 112}, {128, 0, 128},
    {240, 255, 255}, {44, 44, 44},    {30, 30, 30},    {255, 220, 220}, {0, 255, 0}, {112, 80, 0},
    {0, 0, 255},     {200, 0, 200},   {0, 160, 160},   {52, 52, 52}};
// The liquid and the cursor share the sheet's cyan and magenta in the game's own picture;
// here each has a colour of its own.
constexpr Pixel HIGH_CONTRAST_FLOW = rgb(96, 255, 255);
constexpr Pixel HIGH_CONTRAST_CURSOR = rgb(255, 0, 0);

constexpr Pixel highContrastColour(PaletteIndex index) {
    return rgb(HIGH_CONTRAST_RGB[index][0], HIGH_CONTRAST_RGB[index][1],
               HIGH_CONTRAST_RGB[index][2]);
}

// The colour a palette entry is shown in, in either look: for what a front end draws over
// the picture itself (the pause panel's words).
constexpr Pixel shownColour(PaletteIndex index, bool highContrast) {
    return highContrast ? highContrastColour(index) : paletteColour(index);
}

// What a front end shows of the game's picture: the picture itself in the specified look;
// in high contrast a recoloured copy, kept in step row by row. The game's own picture, which
// tests and replays hash, never changes.
class ShownPicture {
  public:
    bool highContrast() const { return highContrast_; }
    // The next shown() gives every row, so a change of look reaches the whole screen.
    void setHighContrast(bool on);
    // The picture to show for `picture`, with the rows to copy marked as touched: those
    // `rows` marks (by default the picture's touched rows), or all after a change of look.
    const Canvas& shown(const Canvas& picture) { return shown(picture, picture.touchedRows); }
    const Canvas& shown(const Canvas& picture, const std::vector<std::uint8_t>& rows);

  private:
    bool highContrast_ = false;
    bool whole_ = false;
    Canvas copy_;
    // The game's picture as it was last shown, to tell what a row's change was.
    Canvas source_;
};

// One pixel of the game's picture at (x, y) in the high-contrast look; its cell tells the
// liquid from the sheet's cyan and the cursor from the sheet's magenta.
Pixel highContrastPixel(const Canvas& picture, int x, int y);

} // namespace quorvel
