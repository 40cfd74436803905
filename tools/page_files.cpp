// Writes texts/texts.h as a script the page loads, and the icon at the sizes an installed
// page asks for.
#include "tools/page_files.h"

#include <string_view>

#include "texts/texts.h"
#include "tools/icon_art.h"

namespace quorvel {

namespace {

// A JavaScript string literal; the texts are UTF-8 and stay so.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr char HEX[] = "0123456789abcdef";
            out += "\\u00";
            out += HEX[(c >> 4) & 15];
            out += HEX[c & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string textsScript() {
    std::string out =
        "// Made by quorvel-make-page-files from texts/texts.h; edit that table, not this.\n"
        "// Each text by its key: [Japanese, English].\n"
        "globalThis.quorvelTexts = {\n";
    for (const TextEntry& entry : TEXTS)
        out += "    " + quoted(entry.key) + ": [" + quoted(entry.japanese) + ", " +
               quoted(entry.english) + "],\n";
    return out + "};\n";
}

} // namespace

std::vector<PageFile> pageFiles() {
    const std::string texts = textsScript();
    std::vector<PageFile> files{{"texts.js", {texts.begin(), texts.end()}}};
    for (const int size : {192, 512})
        files.push_back(
            {"icon-" + std::to_string(size) + ".png", encodeCompactPng(drawIconPicture(size))});
    return files;
}

} // namespace quorvel
