// Every sprite the game draws has a picture: each row of the atlas and of the animation sheet names
// a PNG that holds its rectangle, and every template and field, built, shows only such sprites.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/sprite_animation_sheet.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/templates.h"
#include "engine/ui/image.h"
#include "core/fade_ui.h"
#include "modes/fever_manager.h"
#include "scenes/ingame_scene.h"
#include "ui/windows/ui_window_converstation.h"
#include "units/joystick_controller.h"
#include "support/headless_fixture.h"

namespace {

// The width and height a PNG's header gives, or 0 x 0 when the bytes are no PNG.
struct Size {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

Size pngSize(std::string_view bytes) {
    if (bytes.size() < 24 || bytes.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8) || bytes.substr(12, 4) != "IHDR") return {};
    auto word = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {word(16), word(20)};
}

class SpriteContentTest : public test::HeadlessTest {};

TEST_F(SpriteContentTest, EveryAtlasRowHasAPictureHoldingItsRectangle) {
    std::string error;
    const auto atlas = engine::SpriteAtlas::loadAtlas("SpriteAtlas", error);
    ASSERT_NE(atlas, nullptr) << error;
    ASSERT_GT(atlas->sprites().size(), 100u);
    for (const auto& sprite : atlas->sprites()) {
        const engine::Sprite& s = *sprite;
        SCOPED_TRACE(s.name);
        ASSERT_FALSE(s.texture.empty()) << "no picture";
        const auto bytes = engine::Resources::loadText("sprites/" + s.texture);
        ASSERT_TRUE(bytes.has_value()) << s.texture << " is missing";
        const Size size = pngSize(*bytes);
        EXPECT_GE(size.width, s.x + s.width) << s.texture;
        EXPECT_GE(size.height, s.y + s.height) << s.texture;
    }
}

TEST_F(SpriteContentTest, EveryAnimationRowHasItsStrip) {
    ASSERT_EQ(SpriteAnimationSheet::loadError(), "");
    ASSERT_FALSE(SpriteAnimationSheet::rows().empty());
    for (const auto& row : SpriteAnimationSheet::rows()) {
        SCOPED_TRACE(row.object + "-" + row.animation);
        ASSERT_FALSE(row.file.empty()) << "no strip";
        const auto bytes = engine::Resources::loadText("sprites/" + row.file);
        ASSERT_TRUE(bytes.has_value()) << row.file << " is missing";
        EXPECT_EQ(SpriteAnimationSheet::checkPicture(row, *bytes), "");
    }
}

// The sprites a code path makes up when the atlas lacks them are drawn as boxes; built, no template
// (the fields with their portals and NPCs among them) shows one.
TEST_F(SpriteContentTest, EveryTemplateAndFieldShowsOnlyPictures) {
    std::string error;
    ASSERT_TRUE(engine::SpriteAtlas::loadResource(error)) << error;
    std::string warning;
    IngameScene::build(scene(), warning);
    std::set<std::string> boxes;
    std::size_t checked = 0;
    for (const std::string& name : engine::Templates::names()) {
        const auto root = engine::Templates::build(name);
        if (root == nullptr) continue;
        auto box = [&](const std::shared_ptr<const engine::Sprite>& sprite) {
            ++checked;
            if (sprite != nullptr && sprite->texture.empty()) boxes.insert(sprite->name + " in " + name);
        };
        for (const auto* renderer : root->getComponentsInChildren<engine::SpriteRenderer>(true)) box(renderer->sprite());
        for (const auto* image : root->getComponentsInChildren<engine::ui::Image>(true)) box(image->sprite());
    }
    EXPECT_GT(checked, 1000u);
    EXPECT_TRUE(boxes.empty()) << [&] {
        std::string list;
        for (const std::string& b : boxes) list += "\n  " + b;
        return "drawn as boxes:" + list;
    }();
}

// The conversation window's picture of the crystal and the three quest marks are in the atlas.
TEST_F(SpriteContentTest, TheCrystalsPictureAndTheQuestMarksArePictures) {
    std::string error;
    ASSERT_TRUE(engine::SpriteAtlas::loadResource(error)) << error;
    for (const char* name : {UIWindowConverstation::kDiasiusCrystalPictureName, "QuestBubble_New", "QuestBubble_Progressing", "QuestBubble_Complete"}) {
        const auto sprite = engine::Sprites::find(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_FALSE(sprite->texture.empty()) << name;
    }
}

// The in-game scene gives every fever kind its icon and the fever its background picture.
TEST_F(SpriteContentTest, EveryFeverKindHasAnIconAndTheFeverItsBackground) {
    std::string error;
    ASSERT_TRUE(engine::SpriteAtlas::loadResource(error)) << error;
    std::string warning;
    IngameScene::build(scene(), warning);
    const FeverManager* fever = FeverManager::instance();
    ASSERT_NE(fever, nullptr);
    ASSERT_EQ(fever->feverIconSpriteList.size(), static_cast<std::size_t>(FeverManager::FeverType::Length));
    for (int kind = 0; kind < static_cast<int>(FeverManager::FeverType::Length); ++kind) {
        const auto icon = fever->getFeverIconSprite(static_cast<FeverManager::FeverType>(kind));
        ASSERT_NE(icon, nullptr) << kind;
        EXPECT_FALSE(icon->texture.empty()) << icon->name;
    }
    ASSERT_NE(fever->feverBackgroundFadeUI.get(), nullptr);
    const auto* background = fever->feverBackgroundFadeUI->gameObject().getComponent<engine::ui::Image>();
    ASSERT_NE(background, nullptr);
    ASSERT_NE(background->sprite(), nullptr);
    EXPECT_FALSE(background->sprite()->texture.empty());
}

// The on-screen stick is made in code: its ring, knob and the four arrow highlights lit while a
// direction is held all show pictures, not plain boxes.
TEST_F(SpriteContentTest, TheStickShowsPicturesForItsRingKnobAndArrows) {
    std::string error;
    ASSERT_TRUE(engine::SpriteAtlas::loadResource(error)) << error;
    std::string warning;
    IngameScene::build(scene(), warning);
    JoystickController* stick = IngameScene::addJoystick(scene());
    ASSERT_NE(stick, nullptr);
    std::size_t images = 0;
    for (const auto* image : stick->gameObject().getComponentsInChildren<engine::ui::Image>(true)) {
        SCOPED_TRACE(image->gameObject().name());
        ++images;
        ASSERT_NE(image->sprite(), nullptr) << "a plain box";
        EXPECT_FALSE(image->sprite()->texture.empty()) << image->sprite()->name;
    }
    EXPECT_EQ(images, 6u);
}

}  // namespace
