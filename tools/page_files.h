// The browser page's generated files: its table of texts, the numbers and names it shares
// with the program, and its install icons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

struct PageFile {
    std::string name; // file name in app/web/page/
    std::vector<std::uint8_t> bytes;
};

// Every generated file the page ships.
std::vector<PageFile> pageFiles();

} // namespace quorvel
