// quorvel-make-cp932-table FILE: writes the CP932 table (seam/cp932_table.cpp) to FILE.
#include <fstream>
#include <iostream>

#include "tools/cp932_table.h"

// Builds the whole table in memory before opening FILE, so a missing converter leaves an old FILE
// untouched.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: quorvel-make-cp932-table FILE\n";
        return 2;
    }
    const std::string source = quorvel::cp932TableSource();
    if (source.empty()) {
        std::cerr << "quorvel-make-cp932-table: the system has no CP932 converter\n";
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << source;
    // Flushing first lets a failed open or write show in the exit status.
    return out.flush() ? 0 : 1;
}
