// The program icon: a grey pipe section half full of liquid, as ICO, PNG and SVG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

// A picture in the 16 colours: each pixel a palette index (view/sprites.h) or ICON_CLEAR.
struct IconPicture {
    int size = 0;
    std::vector<int> pixels; // rows top to bottom
    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * size + x)]; }
};
constexpr int ICON_CLEAR = -1;

// The picture at 16, 24, 32, 48, 64, 128 or 256 pixels square; 48 and up are enlarged
// drawings.
IconPicture drawIconPicture(int size);

// A Windows icon file holding the pictures in the order given, 32 bits per pixel with
// alpha and a mask; the 256-pixel one as a compressed PNG.
std::vector<std::uint8_t> encodeIco(const std::vector<IconPicture>& pictures);
// An RGBA PNG file of the picture, clear pixels fully transparent.
std::vector<std::uint8_t> encodePng(const IconPicture& picture);
// An SVG file of the picture, a square of one unit for each pixel, scalable without blur.
std::string encodeSvg(const IconPicture& picture);

struct IconFile {
    std::string name; // file name in res/
    std::vector<std::uint8_t> bytes;
};
// Every icon file the project ships.
std::vector<IconFile> iconFiles();

} // namespace quorvel
