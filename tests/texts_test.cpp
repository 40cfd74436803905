// The table of texts: in its ids' order, every text in both languages, access keys intact.
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace quorvel {
namespace {

TEST(Texts, EveryEntrySitsAtItsIdAndHasBothLanguagesUnderAUniqueKey) {
    std::set<std::string> keys;
    for (std::size_t i = 0; i < TEXTS.size(); ++i) {
        const TextEntry& entry = TEXTS[i];
        // Ties each id to its position, so an entry inserted or moved without its id fails here.
        EXPECT_EQ(static_cast<std::size_t>(entry.id), i) << entry.key;
        // insert() reports false for a key already in the set, which catches duplicates anywhere
        // in the table.
        EXPECT_TRUE(keys.insert(entry.key).second) << entry.key;
        EXPECT_NE(std::string_view(entry.japanese), "") << entry.key;
        EXPECT_NE(std::string_view(entry.english), "") << entry.key;
    }
}

TEST(Texts, MenuTextsMarkOneAccessKeyInEachLanguage) {
    for (const TextEntry& entry : TEXTS) {
        // substr() from 0 accepts keys shorter than five characters, which simply do not match.
        if (std::string_view(entry.key).substr(0, 5) != "menu.")
            continue;
        for (std::string_view text : {entry.japanese, entry.english}) {
            const auto at = text.find('&');
            // Has to stop the test: npos + 1 wraps to 0, and the two checks below would then mean
            // nothing.
            ASSERT_NE(at, std::string_view::npos) << text;
            EXPECT_LT(at + 1, text.size()) << text;
            // A doubled "&&" fails here too, as its second half counts as another mark.
            EXPECT_EQ(text.find('&', at + 1), std::string_view::npos) << text;
        }
    }
}

TEST(Texts, JapaneseOnlyForLocalesAndTagsThatNameIt) {
    struct Case {
        std::string_view name;
        Language expected;
    };
    // "jav" shows that starting with "ja" is not enough: in the accepted cases the name ends there
    // or goes on with "_" or "-".
    for (const Case& c : {Case{"ja", Language::Japanese}, Case{"ja_JP.UTF-8", Language::Japanese},
                          Case{"ja-JP", Language::Japanese}, Case{"ja_JP@x", Language::Japanese},
                          Case{"en_US.UTF-8", Language::English}, Case{"C", Language::English},
                          Case{"", Language::English}, Case{"jav", Language::English},
                          Case{"de-DE", Language::English}})
        EXPECT_EQ(languageFor(c.name), c.expected) << c.name;
}

} // namespace
} // namespace quorvel
