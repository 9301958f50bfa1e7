/*
 * Feeds tab-separated manifests to the sprite atlas loader and looks up the results in the sprite
 * registry. That registry is static, so the fixture empties it before and after each test to keep
 * sprites from leaking between them. A load either registers its rows and returns their count, or
 * gives a false result, fills the error text and leaves the registry empty.
 */
#include "engine/render/sprite_atlas.h"

#include <gtest/gtest.h>

#include "engine/core/static_reset.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"

namespace {

constexpr const char* kHeader = "name\tfile\tx\ty\twidth\theight\tpivotX\tpivotY\n";

class SpriteAtlasTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Sprites::clear(); }
    void TearDown() override { engine::Sprites::clear(); }
};

TEST_F(SpriteAtlasTest, RegistersEverySpriteOfTheManifest) {
    std::string error;
    // The comment line, the CRLF ending and the blank line are tolerated and not counted, which
    // leaves the two sprite rows.
    const auto count = engine::SpriteAtlas::load(std::string("# icons\n") + kHeader +
                                                     "gold\ticons.png\t0\t0\t64\t64\t32\t32\r\n"
                                                     "\n"
                                                     "shadow\t\t8\t16\t40\t12.5\t20\t0\n",
                                                 "atlas.tsv", error);
    ASSERT_TRUE(count) << error;
    EXPECT_EQ(*count, 2);
    const auto gold = engine::Sprites::find("gold");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->texture, "icons.png");
    EXPECT_FLOAT_EQ(gold->pivot.x, 32.0f);
    const auto shadow = engine::Sprites::find("shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->texture, "");
    EXPECT_FLOAT_EQ(shadow->height, 12.5f);
}

TEST_F(SpriteAtlasTest, BadManifestsNameTheLineAndRegisterNothing) {
    struct Case {
        std::string manifest;
        const char* error;
    };
    const std::string h = kHeader;
    const Case cases[] = {
        {"name\tfile\n", "atlas.tsv:1: the header must be"},
        {"", "atlas.tsv:1: the manifest has no header"},
        {h + "a\tx.png\t0\t0\t1\n", "atlas.tsv:2: 8 cells expected, 5 found"},
        {h + "a\tx.png\t0\t0\twide\t1\t0\t0\n", "atlas.tsv:2: 'wide' is not a number"},
        {h + "a\tx.png\t0\t0\t0\t1\t0\t0\n", "atlas.tsv:2: the rectangle of 'a' is empty"},
        {h + "a\t../x.png\t0\t0\t1\t1\t0\t0\n", "atlas.tsv:2: the file '../x.png' must be a plain file name"},
        {h + "a\t\t0\t0\t1\t1\t0\t0\na\t\t0\t0\t1\t1\t0\t0\n", "atlas.tsv:3: the sprite 'a' is listed twice"},
        {h + "\t\t0\t0\t1\t1\t0\t0\n", "atlas.tsv:2: the sprite has no name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.manifest);
        std::string error;
        EXPECT_FALSE(engine::SpriteAtlas::load(c.manifest, "atlas.tsv", error));
        // rfind from position 0 can match only at the start, so this is a prefix test and the
        // message may go on after the listed text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_TRUE(engine::Sprites::names().empty());
    }
}

// Reads the SpriteAtlas resource rather than text written here, so it depends on that data listing
// demo_box.
TEST_F(SpriteAtlasTest, TheGamesAtlasLoads) {
    std::string error;
    ASSERT_TRUE(engine::Resources::exists("SpriteAtlas"));
    EXPECT_TRUE(engine::SpriteAtlas::loadResource(error)) << error;
    const auto box = engine::Sprites::find("demo_box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->texture, "demo_box.png");
}

}  // namespace
