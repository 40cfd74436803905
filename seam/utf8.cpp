// Splitting UTF-8 text into the units a decoder sees.
#include "seam/utf8.h"

namespace quorvel {

namespace {

// The well-formed multi-byte sequences: each lead byte's count of continuation bytes and
// the narrower range its second byte must fall in (no overlongs, surrogates or values past
// U+10FFFF).
struct LeadRule {
    unsigned first, last;
    std::size_t continuations;
    unsigned secondLow, secondHigh;
};
constexpr LeadRule LEAD_RULES[] = {
    {0xC2, 0xDF, 1, 0x80, 0xBF}, {0xE0, 0xE0, 2, 0xA0, 0xBF}, {0xE1, 0xEC, 2, 0x80, 0xBF},
    {0xED, 0xED, 2, 0x80, 0x9F}, {0xEE, 0xEF, 2, 0x80, 0xBF}, {0xF0, 0xF0, 3, 0x90, 0xBF},
    {0xF1, 0xF3, 3, 0x80, 0xBF}, {0xF4, 0xF4, 3, 0x80, 0x8F},
};

} // namespace

Utf8Unit utf8UnitAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    if (lead < 0x80)
        return {1, true};
    for (const LeadRule& rule : LEAD_RULES) {
        if (lead < rule.first || lead > rule.last)
            continue;
        unsigned low = rule.secondLow, high = rule.secondHigh;
        std::size_t length = 1;
        while (length <= rule.continuations && at + length < text.size() &&
               byte(at + length) >= low && byte(at + length) <= high) {
            ++length;
            low = 0x80;
            high = 0xBF;
        }
        return {length, length == rule.continuations + 1};
    }
    return {1, false};
}

bool readsAsUtf8(std::string_view bytes) {
    bool beyondAscii = false;
    for (std::size_t at = 0; at < bytes.size();) {
        const Utf8Unit unit = utf8UnitAt(bytes, at);
        if (!unit.valid)
            return false;
        beyondAscii = beyondAscii || unit.length > 1;
        at += unit.length;
    }
    return beyondAscii;
}

std::size_t utf8Cut(std::string_view text, std::size_t limit) {
    // Walk forward: stepping back over continuation bytes would misjudge a stray one.
    std::size_t cut = 0;
    while (cut < text.size()) {
        const std::size_t next = cut + utf8UnitAt(text, cut).length;
        if (next > limit)
            break;
        cut = next;
    }
    return cut;
}

} // namespace quorvel
