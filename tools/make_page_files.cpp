// quorvel-make-page-files OUTDIR: writes the browser page's generated files into OUTDIR
// (normally app/web/page).
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/page_files.h"

// Writes each file from pageFiles() into a directory that must exist already. The flush comes
// before the test, so that data still in the stream's buffer counts too. The first failure stops
// the run with 1, leaving earlier files behind; wrong usage gives 2.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorvel-make-page-files OUTDIR\n");
        return 2;
    }
    for (const auto& file : quorvel::pageFiles()) {
        const std::string path = std::string(argv[1]) + "/" + file.name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.bytes.data()),
                  static_cast<std::streamsize>(file.bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "quorvel-make-page-files: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
