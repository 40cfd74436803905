// quorvel-make-sheet OUT: writes the sprite sheet as the BMP file OUT (res/sheet.bmp).
#include <cstdio>
#include <fstream>

#include "tools/sheet_art.h"

// Draws the sheet as palette indices, encodes it and writes the BMP in one go. The stream is
// closed before it is tested, so a failed last flush also gives exit code 1; wrong usage gives 2.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorvel-make-sheet OUT\n");
        return 2;
    }
    const std::vector<std::uint8_t> bmp = quorvel::encodeSheetBmp(quorvel::makeSheetIndices());
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "quorvel-make-sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
