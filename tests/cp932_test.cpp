// The CP932 reader: its committed table is what the system's converter gives now, and names
// a Japanese Windows stored read as they were typed.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "seam/cp932.h"
#include "seam/utf8.h"
#include "tools/cp932_table.h"

namespace quorvel {
namespace {

TEST(Cp932, CommittedTableEqualsTheGenerator) {
    const std::string made = cp932TableSource();
    if (made.empty())
        GTEST_SKIP() << "this system's iconv has no CP932";
    std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/seam/cp932_table.cpp", std::ios::binary);
    const std::string committed(std::istreambuf_iterator<char>(in), {});
    EXPECT_TRUE(committed == made)
        << "seam/cp932_table.cpp is stale: run quorvel-make-cp932-table seam/cp932_table.cpp";
}

TEST(Cp932, DecodesWhatAJapaneseWindowsStores) {
    struct Case {
        std::string bytes, text;
    };
    const Case cases[] = {
        {"\x82\xA9\x82\xC8\x82\xB1", "\u304B\u306A\u3053"},
        {"\x8E\x52\x93\x63\x91\xBE\x98\x59\xB1", "\u5C71\u7530\u592A\u90CE\uFF71"},
        {"abc\\~", "abc\\~"},
        // A lead byte cut off at the end of the field, or before a byte that trails nothing,
        // is one replacement and takes nothing after it.
        {"ab\x82", "ab\uFFFD"},
        {"\x82\n2", "\uFFFD\n2"},
        {"\x80\xA0\xFD\xFF", "\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cp932ToUtf8(c.bytes), c.text) << c.text;
}

// The one rule every reader follows: UTF-8 that holds more than ASCII is UTF-8; anything
// else is the Windows code page's.
TEST(NameRule, ValidUtf8BeyondAsciiReadsAsUtf8) {
    EXPECT_TRUE(readsAsUtf8("\u304B\u306A\u3053"));
    EXPECT_TRUE(readsAsUtf8("a\u00EB"));
    EXPECT_FALSE(readsAsUtf8("alice"));
    EXPECT_FALSE(readsAsUtf8(""));
    EXPECT_FALSE(readsAsUtf8("\x82\xA9\x82\xC8\x82\xB1"));
    EXPECT_FALSE(readsAsUtf8("\xE3\x81\x8B\xE3")); // UTF-8 cut inside a character
}

} // namespace
} // namespace quorvel
