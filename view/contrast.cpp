// High contrast: each palette colour of the game's picture replaced by its own in the second
// palette, the liquid and the cursor told from the sheet's cyan and magenta by their cell.
#include "view/contrast.h"

#include <array>

namespace quorvel {

namespace {

// The 16 colours use only the channel values 0, 128, 192 and 255: two bits each name them.
constexpr int channelCode(unsigned value) {
    switch (value) {
    case 0:
        return 0;
    case 128:
        return 1;
    case 192:
        return 2;
    case 255:
        return 3;
    default:
        return -1;
    }
}

constexpr int colourCode(Pixel pixel) {
    const int r = channelCode((pixel >> 16) & 0xFFu);
    const int g = channelCode((pixel >> 8) & 0xFFu);
    const int b = channelCode(pixel & 0xFFu);
    return r < 0 || g < 0 || b < 0 ? -1 : r * 16 + g * 4 + b;
}

// Colour code to palette index, or -1 for a colour outside the palette.
constexpr std::array<int, 64> PALETTE_OF_CODE = [] {
    std::array<int, 64> table{};
    table.fill(-1);
    for (int i = 0; i < 16; ++i)
        table[static_cast<std::size_t>(colourCode(paletteColour(static_cast<PaletteIndex>(i))))] =
            i;
    return table;
}();

constexpr int paletteOf(Pixel pixel) {
    const int code = colourCode(pixel);
    return code < 0 ? -1 : PALETTE_OF_CODE[static_cast<std::size_t>(code)];
}

// Only the cyan and magenta entries need a look at the cell; every other colour maps alone.
constexpr bool sharedColour(int index) {
    return index == PAL_CYAN || index == PAL_MAGENTA;
}

// The board cell holding (x, y), read from the picture: a cell's corner shows its outer
// ring (grey well or valve border, a piece's teal, an item's black border, the STOP's red,
// or the cursor), where the background or the pause panel shows green or the logo's cyan.
struct CellAt {
    bool onBoard = false;
    bool onRing = false;
    bool item = false;
};

CellAt cellAt(const Canvas& picture, int x, int y) {
    CellAt cell;
    if (x < BOARD_ORIGIN.x || y < BOARD_ORIGIN.y)
        return cell;
    const int dx = (x - BOARD_ORIGIN.x) % CELL_SIZE;
    const int dy = (y - BOARD_ORIGIN.y) % CELL_SIZE;
    const int left = x - dx, top = y - dy;
    if (left + CELL_SIZE > picture.width || top + CELL_SIZE > picture.height)
        return cell;
    switch (paletteOf(picture.at(left, top))) {
    case PAL_GREY:
    case PAL_TEAL:
    case PAL_BLACK:
    case PAL_RED:
    case PAL_MAGENTA:
        break;
    default:
        return cell;
    }
    cell.onBoard = true;
    cell.onRing = dx == 0 || dy == 0 || dx == CELL_SIZE - 1 || dy == CELL_SIZE - 1;
    // An item's ground lies just inside its black border; no other cell shows these there.
    switch (paletteOf(picture.at(left + 1, top + 1))) {
    case PAL_OLIVE:
    case PAL_NAVY:
    case PAL_MAROON:
    case PAL_CYAN:
    case PAL_MAGENTA:
        cell.item = true;
        break;
    default:
        break;
    }
    return cell;
}

} // namespace

Pixel highContrastPixel(const Canvas& picture, int x, int y) {
    const Pixel pixel = picture.at(x, y);
    const int index = paletteOf(pixel);
    if (index < 0)
        return pixel;
    if (sharedColour(index)) {
        const CellAt cell = cellAt(picture, x, y);
        if (index == PAL_CYAN && cell.onBoard && !cell.item)
            return HIGH_CONTRAST_FLOW;
        if (index == PAL_MAGENTA && cell.onBoard && cell.onRing)
            return HIGH_CONTRAST_CURSOR;
    }
    return highContrastColour(static_cast<PaletteIndex>(index));
}

void ShownPicture::setHighContrast(bool on) {
    if (on == highContrast_)
        return;
    highContrast_ = on;
    whole_ = true;
}

const Canvas& ShownPicture::shown(const Canvas& picture, const std::vector<std::uint8_t>& rows) {
    if (!highContrast_ && !whole_)
        return picture;
    if (copy_.width != picture.width || copy_.height != picture.height) {
        copy_ = Canvas(picture.width, picture.height);
        source_ = Canvas(picture.width, picture.height);
        whole_ = true;
    }
    const int width = picture.width;
    for (int y = 0; y < picture.height; ++y) {
        auto& touched = copy_.touchedRows[static_cast<std::size_t>(y)];
        touched = whole_ || rows[static_cast<std::size_t>(y)] != 0;
        if (!touched)
            continue;
        const Pixel* in = picture.row(y);
        Pixel* seen = source_.row(y);
        Pixel* out = copy_.row(y);
        // A step changes a few pixels of a row: only the span between the first and the last
        // that changed since the last picture is recoloured.
        int first = 0, last = width - 1;
        if (!whole_) {
            while (first < width && in[first] == seen[first])
                ++first;
            if (first == width) {
                touched = 0;
                continue;
            }
            while (in[last] == seen[last])
                --last;
        }
        std::copy(in + first, in + last + 1, seen + first);
        if (!highContrast_)
            std::copy(in + first, in + last + 1, out + first);
        else
            for (int x = first; x <= last; ++x)
                out[x] = highContrastPixel(picture, x, y);
    }
    whole_ = false;
    return copy_;
}

} // namespace quorvel
