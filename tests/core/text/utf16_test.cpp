/*
 * Tests conversion between UTF-8 and UTF-16 and case mapping unit by unit. Malformed bytes become
 * U+FFFD instead of failing, and mapping keeps the length, so ß, whose usual capital form takes
 * two letters, stays as it is.
 */
#include "core/text/utf16.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf16, RoundTripAndMalformedInput) {
    for (const std::string s : {"", "abc", "한글 텍스트", "ㄱㅏ", "emoji \xF0\x9F\x98\x80 end"}) {
        EXPECT_EQ(text::toUtf8(text::toUtf16(s)), s);
    }
    EXPECT_EQ(text::toUtf16("한a"), u"한a");
    EXPECT_EQ(text::toUtf16("\xF0\x9F\x98\x80").size(), 2u);
    // The literal is split because b is a hex digit and would be read as part of the \xFF escape.
    EXPECT_EQ(text::toUtf16("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(text::toUtf16("a\xE2\x82"), u"a\uFFFD");
    EXPECT_EQ(text::toUtf16("\xC0\xAF"), u"\uFFFD");
    EXPECT_EQ(text::toUtf16("\xED\xA0\x80"), u"\uFFFD");
    EXPECT_EQ(text::toUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(Utf16, CaseMappingKeepsLength) {
    EXPECT_EQ(text::toUpper(u"abcXYZ09"), u"ABCXYZ09");
    EXPECT_EQ(text::toUpper(u"éñÿ"), u"ÉÑŸ");
    EXPECT_EQ(text::toUpper(u"αωж"), u"ΑΩЖ");
    EXPECT_EQ(text::toUpper(u"한ㄱß"), u"한ㄱß");
    EXPECT_EQ(text::toLower(u'Ÿ'), u'ÿ');
    EXPECT_EQ(text::toLower(u'Ж'), u'ж');
    EXPECT_TRUE(text::isUpper(u'A'));
    EXPECT_FALSE(text::isUpper(u'a'));
    EXPECT_FALSE(text::isUpper(u'1'));
    EXPECT_FALSE(text::isUpper(u'한'));
    // The bound has to stay below 0xFFFF: a char16_t wraps to 0 after it, so <= would never end.
    for (char16_t c = 0; c < 0xFFFF; ++c) {
        if (text::isUpper(c)) {
            EXPECT_EQ(text::toUpper(text::toLower(c)), c) << int(c);
        }
    }
}

}  // namespace
