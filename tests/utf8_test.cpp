// The UTF-8 cut: the longest prefix that ends where a decoder's units end.
#include <gtest/gtest.h>

#include <string>

#include "seam/utf8.h"

namespace quorvel {
namespace {

TEST(Utf8Cut, BoundariesAsADecoderSeesThem) {
    struct Case {
        std::string text;
        std::size_t cut;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"aaaaaaaaa\x80", 9},       // a stray continuation byte is a unit of its own
        {"aaaaaaa\xC3\xA9\xA9", 9}, // é, then a stray byte
        {"aaaaaaaa\xE3\x81"
         "b",
         8},                        // a cut-off sequence is one unit
        {"aaaaaaaa\xF5\x80", 9},    // F5 never starts a character
        {"aaaaaaaa\xC0\xAF", 9},    // nor does an overlong lead
        {"aaaaaaa\xED\xA0\x80", 9}, // a surrogate: ED, A0 and 80 each a unit
        {"\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80", 9},
        // Overlong and out-of-range leads stand alone, their followers each a unit too.
        {"aaaaaaa\xE0\x80\x80", 9},    // 3-byte overlong
        {"aaaaaa\xF0\x80\x80\x80", 9}, // 4-byte overlong
        {"aaaaaa\xF4\x90\x80\x80", 9}, // above U+10FFFF
        {"aaaaaa\xF0\x90\x80\x80", 6}, // U+10000 is one character
        {"aaaaaa\xF4\x8F\xBF\xBF", 6}, // and so is U+10FFFF
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8Cut(c.text, 9), c.cut) << ::testing::PrintToString(c.text);
}

} // namespace
} // namespace quorvel
