// quorvel-make-sound OUTDIR: writes the four sounds into OUTDIR (the repository's res/).
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/sound_art.h"

// Walks SOUND_ARTS, builds a complete sound file from each entry's wave and writes it under that
// entry's file name. The directory must exist, since opening a stream creates none. A stream
// failure stops the run with 1, so later sounds are not written; wrong usage gives 2.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorvel-make-sound OUTDIR\n");
        return 2;
    }
    for (const quorvel::SoundArt& art : quorvel::SOUND_ARTS) {
        const std::string path = std::string(argv[1]) + "/" + std::string(art.fileName);
        const std::vector<std::uint8_t> wav = quorvel::soundFile(art.wave);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(wav.data()),
                  static_cast<std::streamsize>(wav.size()));
        if (!out) {
            std::fprintf(stderr, "quorvel-make-sound: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
