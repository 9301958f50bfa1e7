/*
 * Tests the reading of a tab-separated sheet into animation rows, the cutting of a row into frames
 * that lie side by side in one picture, and the check that the picture is large enough. A single
 * bad row makes parse return no rows at all; the error list then holds messages that carry the
 * file name and line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sprite_animation_sheet.h"

namespace {

const std::string kHeader = "object\tanimation\tframes\tduration\tloop\twidth\theight\tpivotX\tpivotY\tfile\n";

TEST(SpriteAnimationSheet, RowsBecomeFramesCutFromTheirStrip) {
    std::vector<std::string> errors;
    const auto rows = SpriteAnimationSheet::parse("# comment\r\n" + kHeader + "Tower\tAttack\t3\t0.06\tonce\t90\t150\t45\t0\ttower.png\r\n"
                                                  "Tower\tIdle\t2\t0.1\tloop\t90\t150\t45\t0\t\n",
                                                  "a.tsv", errors);
    ASSERT_TRUE(rows) << (errors.empty() ? "" : errors.front());
    ASSERT_EQ(rows->size(), 2u);
    const auto& attack = (*rows)[0];
    EXPECT_EQ(attack.line, 3);
    EXPECT_FALSE(attack.loop);
    EXPECT_FLOAT_EQ(attack.duration, 0.06f);
    EXPECT_TRUE((*rows)[1].loop);
    const auto frames = SpriteAnimationSheet::frameSprites(attack);
    ASSERT_EQ(frames.size(), 3u);
    // Frame index 2 starts at 2 * 90 = 180 pixels, while its name counts from 1 and so ends in _3.
    EXPECT_EQ(frames[2].name, "Tower-Attack_3");
    EXPECT_EQ(frames[2].texture, "tower.png");
    EXPECT_FLOAT_EQ(frames[2].x, 180.0f);
    EXPECT_EQ(frames[2].size(), (engine::Vector2{90, 150}));
    EXPECT_EQ(frames[2].pivot, (engine::Vector2{45, 0}));
}

TEST(SpriteAnimationSheet, ProblemsNameFileAndLine) {
    struct Case {
        std::string row;
        std::string error;
    };
    const std::string prefix = "a.tsv:2: ";
    // Each row breaks a single rule, because the whole error list is compared: a second message
    // for the same row would fail the case. The last row lacks the trailing tab and so has nine
    // cells.
    for (const Case& c : {
             Case{"Tower\tIdle\t3\t0\tloop\t9\t9\t0\t0\t", "the frame duration '0' must be a number of seconds above 0"},
             Case{"Tower\tIdle\t3\t-0.1\tloop\t9\t9\t0\t0\t", "the frame duration '-0.1' must be a number of seconds above 0"},
             Case{"Tower\tIdle\t3\tnan\tloop\t9\t9\t0\t0\t", "the frame duration 'nan' must be a number of seconds above 0"},
             Case{"Tower\tIdle\t3\tfast\tloop\t9\t9\t0\t0\t", "the frame duration 'fast' must be a number of seconds above 0"},
             Case{"Tower\tIdle\t0\t0.1\tloop\t9\t9\t0\t0\t", "the frame count '0' must be a whole number above 0"},
             Case{"Tower_2\tIdle\t3\t0.1\tloop\t9\t9\t0\t0\t", "the object name 'Tower_2' must be non-empty, without '-', '_' or blanks"},
             Case{"Tower\tAt-tack\t3\t0.1\tloop\t9\t9\t0\t0\t", "the animation name 'At-tack' must be non-empty, without '-', '_' or blanks"},
             Case{"Tower\tIdle\t3\t0.1\tsometimes\t9\t9\t0\t0\t", "loop must be \"loop\" or \"once\", not 'sometimes'"},
             Case{"Tower\tIdle\t3\t0.1\tloop\t0\t9\t0\t0\t", "the frame size must be two numbers above 0"},
             Case{"Tower\tIdle\t3\t0.1\tloop\t9\t9\tmid\t0\t", "the pivot must be two numbers"},
             Case{"Tower\tIdle\t3\t0.1\tloop\t9\t9\t0\t0\t../x.png", "the file '../x.png' must be a plain file name inside sprites/"},
             Case{"Tower\tIdle\t3\t0.1\tloop\t9\t9\t0\t0", "10 cells expected, 9 found"},
         }) {
        SCOPED_TRACE(c.row);
        std::vector<std::string> errors;
        EXPECT_FALSE(SpriteAnimationSheet::parse(kHeader + c.row + "\n", "a.tsv", errors));
        EXPECT_EQ(errors, std::vector<std::string>{prefix + c.error});
    }

    // Every problem is reported, each with its own line.
    std::vector<std::string> errors;
    EXPECT_FALSE(SpriteAnimationSheet::parse(kHeader + "A\tB\t1\t0.1\tloop\t9\t9\t0\t0\t\n# note\nA\tB\t1\t0\tloop\t9\t9\t0\t0\t\n", "a.tsv",
                                             errors));
    EXPECT_EQ(errors, (std::vector<std::string>{"a.tsv:4: the animation A-B is listed twice",
                                                "a.tsv:4: the frame duration '0' must be a number of seconds above 0"}));
    errors.clear();
    EXPECT_FALSE(SpriteAnimationSheet::parse("object\tanimation\n", "a.tsv", errors));
    ASSERT_EQ(errors.size(), 1u);
    // rfind from position 0 gives 0 only for a match at the very start, so this fixes the
    // beginning of the message and leaves the rest open.
    EXPECT_EQ(errors[0].rfind("a.tsv:1: the header must be", 0), 0u);
    errors.clear();
    EXPECT_FALSE(SpriteAnimationSheet::parse("# only a comment\n", "a.tsv", errors));
    EXPECT_EQ(errors, std::vector<std::string>{"a.tsv:2: the sheet has no header"});
}

TEST(SpriteAnimationSheet, StripsMustHoldEveryFrame) {
    // The start of a PNG: signature, then the IHDR chunk with width and height.
    auto png = [](std::uint32_t w, std::uint32_t h) {
        std::string bytes = "\x89PNG\r\n\x1a\n";
        // The explicit length 4 keeps the zero bytes, at which a plain C string would end. 0x0d is
        // 13, the size of the IHDR data.
        bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
        for (std::uint32_t v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
        // Five more bytes bring the IHDR data to 13, after 4 for the width and 4 for the height.
        return bytes + std::string(5, '\0');
    };
    SpriteAnimationSheet::Row row;
    row.frames = 4;
    row.width = 50;
    row.height = 40;
    row.file = "strip.png";
    // 4 frames * 50 = 200, so this strip fits exactly; one pixel less in either direction is
    // refused.
    EXPECT_EQ(SpriteAnimationSheet::checkPicture(row, png(200, 40)), "");
    EXPECT_EQ(SpriteAnimationSheet::checkPicture(row, png(199, 40)), "'strip.png' is 199 x 40 pixels, too small for 4 frames of 50 x 40 side by side");
    EXPECT_EQ(SpriteAnimationSheet::checkPicture(row, png(200, 39)), "'strip.png' is 200 x 39 pixels, too small for 4 frames of 50 x 40 side by side");
    EXPECT_EQ(SpriteAnimationSheet::checkPicture(row, "GIF89a"), "the file 'strip.png' is not a PNG picture");
}

}  // namespace
