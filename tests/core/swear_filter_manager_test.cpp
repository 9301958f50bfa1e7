/*
 * Tests a chat filter that masks listed words with one asterisk per UTF-16 unit and reports
 * whether a text contains something unwanted. The word list is shared static state, loaded by
 * initSwearList or by creating the component, and both filterChat and isIncludingSwear work from
 * it. A text can be flagged without being changed.
 */
#include "core/swear_filter_manager.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/resources/resources.h"
#include "support/headless_fixture.h"

namespace {

struct FilterCase {
    const char* script;
    const char* masked;
    bool flagged;
};

class SwearFilterTest : public test::HeadlessTest {};

TEST_F(SwearFilterTest, MasksListedWordsAcrossDelimiters) {
    SwearFilterManager::initSwearList("abc\r");
    // Digits and ">" between letters are passed over and stay visible, so a1b2c gives *1*2*, while
    // spaces break a word. The two lone Korean letters are flagged but not masked.
    const FilterCase cases[] = {
        {"abc", "***", true},
        {"a1b2c", "*1*2*", true},
        {"aBc", "***", true},
        {"ABC", "***", true},
        {"xabcx", "x***x", true},
        {"XabcX", "X***X", true},
        {"abcabc", "******", true},
        {"ab", "ab", false},
        {"a b c", "a b c", false},
        {"12345", "12345", false},
        {"", "", false},
        {"안녕 abc", "안녕 ***", true},
        {"a>bc", "*>**", true},
        {"\xE3\x84\xB1", "\xE3\x84\xB1", true},
        {"hello \xE3\x85\x8F", "hello \xE3\x85\x8F", true},
        {"Hello World", "Hello World", false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so the case fails if filterChat does not
        // write it.
        bool flagged = !c.flagged;
        EXPECT_EQ(SwearFilterManager::filterChat(c.script, flagged), c.masked) << c.script;
        EXPECT_EQ(flagged, c.flagged) << c.script;
        EXPECT_EQ(SwearFilterManager::isIncludingSwear(c.script), c.flagged) << c.script;
    }
    EXPECT_EQ(SwearFilterManager::filterChat("zabcz"), "z***z");
}

TEST_F(SwearFilterTest, ShorterWordsAreMaskedFirst) {
    SwearFilterManager::initSwearList("ABC\r\nAB\r\n");
    EXPECT_EQ(SwearFilterManager::swearMinLength(), 2);
    EXPECT_EQ(SwearFilterManager::swearMaxLength(), 3);
    EXPECT_EQ(SwearFilterManager::swearCount(), 2u);
    bool flagged = false;
    // AB is masked first and leaves **c, in which ABC can no longer match, although ABC stands
    // earlier in the list.
    EXPECT_EQ(SwearFilterManager::filterChat("abc", flagged), "**c");
    EXPECT_TRUE(flagged);
    EXPECT_EQ(SwearFilterManager::filterChat("zz abc"), "zz **c");
}

TEST_F(SwearFilterTest, KoreanWordsCountUtf16Units) {
    SwearFilterManager::initSwearList("바보\r멍청이\r");
    // 바보 is two UTF-16 units but six UTF-8 bytes; counting bytes would give a minimum of 6 and six
    // asterisks.
    EXPECT_EQ(SwearFilterManager::swearMinLength(), 2);
    EXPECT_EQ(SwearFilterManager::swearMaxLength(), 3);
    EXPECT_EQ(SwearFilterManager::filterChat("너는 바보야"), "너는 **야");
    EXPECT_EQ(SwearFilterManager::filterChat("바1보"), "*1*");
    EXPECT_EQ(SwearFilterManager::filterChat("멍청이"), "***");
    EXPECT_TRUE(SwearFilterManager::isIncludingSwear("멍 청 이") == false);
}

TEST_F(SwearFilterTest, EmptyListStillFlagsBlockedLetters) {
    // With no words the bounds keep these extremes, so no length lies between them.
    EXPECT_EQ(SwearFilterManager::swearMinLength(), INT_MAX);
    EXPECT_EQ(SwearFilterManager::swearMaxLength(), INT_MIN);
    EXPECT_FALSE(SwearFilterManager::isIncludingSwear("anything at all"));
    EXPECT_TRUE(SwearFilterManager::isIncludingSwear("ㅋㅋ"));
    EXPECT_TRUE(SwearFilterManager::isIncludingSwear("a>b"));
    SwearFilterManager::initSwearList("\r  \r\n\r");
    EXPECT_EQ(SwearFilterManager::swearCount(), 0u);
    EXPECT_EQ(SwearFilterManager::filterChat("abc"), "abc");
}

TEST_F(SwearFilterTest, LoadsTheListResourceOnCreate) {
    engine::Resources::setOverride("ChatSwearList", "foo\r\n  bar \r\n");
    auto& object = scene().createObject("SwearFilter");
    object.addComponent<SwearFilterManager>();
    // The blanks around bar are trimmed, and creating the component is enough to load the list.
    EXPECT_EQ(SwearFilterManager::swearCount(), 2u);
    EXPECT_EQ(SwearFilterManager::filterChat("FooBar!"), "******!");
}

TEST_F(SwearFilterTest, ShippedListLoads) {
    ASSERT_TRUE(SwearFilterManager::initSwearList());
    EXPECT_GT(SwearFilterManager::swearCount(), 10u);
    EXPECT_TRUE(SwearFilterManager::isIncludingSwear("what the f1u2c3k"));
    EXPECT_TRUE(SwearFilterManager::isIncludingSwear("씨1발"));
    EXPECT_FALSE(SwearFilterManager::isIncludingSwear("Warrior"));
    EXPECT_FALSE(SwearFilterManager::isIncludingSwear("용사123"));
}

}  // namespace
