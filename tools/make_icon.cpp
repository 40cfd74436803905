// quorvel-make-icon OUTDIR: writes the program's icon files into OUTDIR (normally res/).
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/icon_art.h"

// Writes each file that iconFiles() returns into the one directory given, in binary mode so that
// the bytes stay unaltered. The directory must exist already. Wrong usage exits with 2, and a
// stream failure stops the run with 1, leaving earlier files in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorvel-make-icon OUTDIR\n");
        return 2;
    }
    for (const auto& file : quorvel::iconFiles()) {
        const std::string path = std::string(argv[1]) + "/" + file.name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.bytes.data()),
                  static_cast<std::streamsize>(file.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "quorvel-make-icon: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
