// CP932 to UTF-8 through the generated table.
#include "seam/cp932.h"

namespace quorvel {

namespace {

// Walks the bytes once, copying ASCII as it stands and looking up the rest in the tables. leadRow
// tells whether a byte may open a pair, and appendUtf8 encodes the 16-bit code found. A zero entry
// in either table means no character and ends as REPLACEMENT, so malformed input still gives text.
constexpr std::uint16_t REPLACEMENT = 0xFFFD;

// The row of a lead byte in CP932_DOUBLE, or -1 when the byte leads no pair.
int leadRow(unsigned byte) {
    if (byte >= 0x81 && byte <= 0x9F)
        return static_cast<int>(byte - 0x81);
    // The second range of leads follows the first without a gap: 0x9F is row 30, 0xE0 row 31 and
    // 0xFC row 59, the last of CP932_LEADS.
    if (byte >= 0xE0 && byte <= 0xFC)
        return static_cast<int>(byte - 0xE0 + (0x9F - 0x81 + 1));
    return -1;
}

// Three bytes are enough for any 16-bit code; 0xFFFD, for one, becomes EF BF BD.
void appendUtf8(std::string& out, std::uint16_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

std::string cp932ToUtf8(std::string_view bytes) {
    std::string out;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            continue;
        }
        const int row = leadRow(byte);
        if (row >= 0 && at + 1 < bytes.size()) {
            const auto trail = static_cast<unsigned char>(bytes[at + 1]);
            if (trail >= CP932_FIRST_TRAIL && trail <= CP932_LAST_TRAIL) {
                const std::uint16_t code =
                    CP932_DOUBLE[static_cast<std::size_t>(row)][trail - CP932_FIRST_TRAIL];
                if (code != 0) {
                    appendUtf8(out, code);
                    ++at;
                    continue;
                }
            }
        }
        // Only one byte is consumed here, so the byte after a failed lead is decoded afresh in the
        // next round, even when it lies in the trail range.
        const std::uint16_t single = row >= 0 ? 0 : CP932_SINGLE[byte - 0x80];
        appendUtf8(out, single != 0 ? single : REPLACEMENT);
    }
    return out;
}

} // namespace quorvel
