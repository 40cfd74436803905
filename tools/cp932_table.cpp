// Each CP932 code asked of iconv, one at a time, and written out as a C++ table.
#include "tools/cp932_table.h"

#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <optional>

#include "seam/cp932.h"

namespace quorvel {

namespace {

// The one UTF-16 unit iconv makes of `bytes`; none when it refuses them or makes more.
std::optional<std::uint16_t> decodeOne(iconv_t converter, const char* bytes, std::size_t size) {
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char in[2] = {bytes[0], size > 1 ? bytes[1] : '\0'};
    char out[8] = {};
    char* from = in;
    char* to = out;
    std::size_t inLeft = size, outLeft = sizeof out;
    if (iconv(converter, &from, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0 || sizeof out - outLeft != 2)
        return std::nullopt;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(out[0]) |
                                      static_cast<unsigned char>(out[1]) << 8);
}

std::string hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

} // namespace

std::string cp932TableSource() {
    const iconv_t converter = iconv_open("UTF-16LE", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return {};
    std::string out =
        "// Made by quorvel-make-cp932-table from the system's CP932 converter: do not edit.\n"
        "#include \"seam/cp932.h\"\n\nnamespace quorvel {\n\n// clang-format off\n"
        "// Bytes 0x80 to 0xFF alone: the character, or 0 where the byte is a lead byte or\n"
        "// none.\n"
        "const std::uint16_t CP932_SINGLE[128] = {\n";
    for (unsigned row = 0x80; row < 0x100; row += 8) {
        out += "   ";
        for (unsigned byte = row; byte < row + 8; ++byte) {
            const char code = static_cast<char>(byte);
            out += " " + hex4(decodeOne(converter, &code, 1).value_or(0)) + ",";
        }
        out += "\n";
    }
    out += "};\n\n"
           "// Lead bytes 0x81 to 0x9F and 0xE0 to 0xFC, one row each, by trail bytes 0x40 to\n"
           "// 0xFC: the character, or 0 where the pair is none.\n"
           "const std::uint16_t CP932_DOUBLE[CP932_LEADS][CP932_TRAILS] = {\n";
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead == 0xA0)
            lead = 0xE0;
        out += "    {";
        for (unsigned trail = CP932_FIRST_TRAIL; trail <= CP932_LAST_TRAIL; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            if ((trail - CP932_FIRST_TRAIL) % 8 == 0)
                out += "\n       ";
            out += " " + hex4(decodeOne(converter, pair, 2).value_or(0)) + ",";
        }
        out += "\n    },\n";
    }
    out += "};\n// clang-format on\n\n} // namespace quorvel\n";
    iconv_close(converter);
    return out;
}

} // namespace quorvel
