/*
 * Runs the scenery code in a headless scene on small made-up atlases, from loading a world's
 * sprites to what the field's pieces and the window pieces show. The fixture registers manifest
 * text as resource overrides, and WorldManager::changeWorld() fills the manager's sprite table
 * from it. The pieces take their sprites from that table when refreshed, so a test changes the
 * world first and refreshes afterwards. The loaded world, the game mode and the camera are static
 * state, so a test that depends on one sets it itself. Expected sizes follow from the manifests at
 * 100 pixels to a unit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/camera_follow.h"
#include "core/game_manager.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/templates.h"
#include "engine/ui/image.h"
#include "modes/dungeon_manager.h"
#include "support/headless_fixture.h"
#include "world/field_component_object.h"
#include "world/field_component_object_for_ui.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/field_template_loader.h"
#include "world/ground_manager.h"
#include "world/world_manager.h"

namespace {

using World = WorldManager::WorldType;
using Piece = WorldManager::WorldComponentType;

// The header names eight tab-separated columns, and row() has to write its values in the same
// order. With no rows the result is a manifest that lists no sprites.
std::string manifest(const std::string& rows) { return "name\tfile\tx\ty\twidth\theight\tpivotX\tpivotY\n" + rows; }
// Leaves the file column empty and puts the sprite at 0, 0. row("Sky") gives Sky, nothing, 0, 0,
// 100, 100, 50, 0: a 100 by 100 sprite with its pivot at the middle of one edge. The pivot is in
// pixels, as 128, 210 for the 256 by 210 ground strip shows.
std::string row(const std::string& name, int w = 100, int h = 100, int px = 50, int py = 0) {
    return name + "\t\t0\t0\t" + std::to_string(w) + "\t" + std::to_string(h) + "\t" + std::to_string(px) + "\t" + std::to_string(py) + "\n";
}

// Gives each test a manager with the default sprite table and a Rirozu field of 30 by 12, but
// loads no world. Tests that need sprites call changeWorld() themselves.
class WorldSceneryTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // What the manifests leave out matters as much as what they hold: MainHouse is in neither
        // Rirozu manifest, so tests use it as the piece without a sprite. Tile_CenterGround is in
        // the tile manifest alone, which makes the lookup go past the atlas.
        engine::Resources::setOverride("MapAtlas/Rirozu/Rirozu", manifest(row("Sky") + row("Back_Background", 400, 500) + row("Bottom_BottomGround", 256, 210, 128, 210)));
        engine::Resources::setOverride("MapAtlas/Rirozu/TileSprites", manifest(row("Tile_CenterGround", 100, 50)));
        engine::Resources::setOverride("MapAtlas/Trabian/Trabian", manifest(row("Sky") + row("Back_Background", 400, 500) + row("Object1", 80, 90)));
        // A header without rows, so Trabian loads with an empty tile list.
        engine::Resources::setOverride("MapAtlas/Trabian/TileSprites", manifest(""));
        auto& managers = scene().createObject("Managers");
        worlds = &managers.addComponent<WorldManager>();
        worlds->worldSpriteDataList = WorldManager::defaultWorldSpriteDataList();
        auto& fieldObject = scene().createObject("Field");
        field = &fieldObject.addComponent<FieldObject>();
        // The expected sizes come from this area: the ground strip is stretched to its width of
        // 30, and the sky parent's height is worked out from its 12.
        field->fieldArea = {30, 12};
        field->worldType = World::Rirozu;
    }
    void TearDown() override {
        // The overrides are set through static calls and do not belong to the scene, so they are
        // taken back here before the next test registers its own.
        engine::Resources::clearOverrides();
        HeadlessTest::TearDown();
    }

    // Reads the table directly instead of asking the manager, so a test can also see that a world
    // which is no longer loaded has let its sprites go. It returns the first match, unlike
    // getWorldComponentSpriteData(), which prefers a later entry. The reference points into the
    // list and does not outlive a change to it.
    const WorldManager::WorldSpriteData::WorldComponentSpriteData& component(World w, Piece p) {
        for (const auto& world : worlds->worldSpriteDataList)
            if (world.worldType == w)
                for (const auto& c : world.totalComponentSpriteDataList)
                    if (c.componentType == p) return c;
        // A piece missing from the table fails the test here, so an empty sprite in a result means
        // the piece is listed but has no art.
        throw std::runtime_error("no such piece");
    }

    // Builds one piece by hand in the order it needs: position, renderer, component, then field
    // and type, and the refresh last. The sky parent is made without a renderer because it is just
    // scaled.
    FieldComponentObject& piece(Piece type, engine::Vector3 at = {}, int sortingOrder = 0, bool withRenderer = true) {
        auto& o = scene().createObject(std::string(record::enumName(type)));
        o.transform().setPosition(at);
        if (withRenderer) o.addComponent<engine::SpriteRenderer>().sortingOrder = sortingOrder;
        // The renderer is already on the object at this point. No test sets cachedSpriteRenderer
        // itself, they rely on it being there after Reset().
        auto& p = o.addComponent<FieldComponentObject>();
        p.parentField = field;
        p.currentWorldComponentType = type;
        p.Reset();
        // The piece has thus been refreshed once before a test gets it, and a refresh in the test
        // is at least the second.
        p.refreshComponent();
        return p;
    }

    // Both are owned by the scene. A test that destroys the manager's object has to point worlds
    // at the new one before it calls component().
    WorldManager* worlds = nullptr;
    FieldObject* field = nullptr;
};

TEST_F(WorldSceneryTest, ChangeWorldLoadsOnceAndReleasesTheOldWorld) {
    WorldManager::changeWorld(World::Rirozu);
    ASSERT_TRUE(component(World::Rirozu, Piece::Sky).sprite);
    // Found among the tile sprites when the atlas has no such name.
    ASSERT_TRUE(component(World::Rirozu, Piece::Tile_CenterGround).sprite);
    // The height of 50 is that of the row in the tile manifest, so the sprite did come from there.
    EXPECT_EQ(component(World::Rirozu, Piece::Tile_CenterGround).sprite->height, 50);
    // Listed in the default table but in neither manifest, so the load leaves it empty and does
    // not fail.
    EXPECT_FALSE(component(World::Rirozu, Piece::MainHouse).sprite);
    const auto atlas = worlds->currentWorldAtlas;
    // The same world again: nothing is loaded anew.
    WorldManager::changeWorld(World::Rirozu);
    EXPECT_EQ(worlds->currentWorldAtlas, atlas);
    // Another world: the old world's sprites are let go.
    WorldManager::changeWorld(World::Trabian);
    EXPECT_FALSE(component(World::Rirozu, Piece::Sky).sprite);
    EXPECT_TRUE(component(World::Trabian, Piece::Object1).sprite);
    // Rirozu's one tile must be gone, and Trabian's tile manifest has none to put in its place.
    EXPECT_TRUE(worlds->totalWorldTileSpriteList.empty());
    EXPECT_NE(worlds->currentWorldAtlas, atlas);
    // Back to the first world: the second one's sprites go.
    WorldManager::changeWorld(World::Rirozu);
    EXPECT_TRUE(component(World::Rirozu, Piece::Sky).sprite);
    EXPECT_FALSE(component(World::Trabian, Piece::Object1).sprite);
}

TEST_F(WorldSceneryTest, AWorldAskedForWithoutAManagerIsLoadedOnceThereIsOne) {
    engine::GameObject::destroy(&worlds->gameObject());
    // The manager is gone after a frame has run, which the next line makes sure of before the test
    // relies on it.
    frames(1);
    ASSERT_EQ(WorldManager::instance(), nullptr);
    // This request cannot load anything. If it were still noted as the loaded world, the same
    // request below would count as no change and the sky would stay empty.
    WorldManager::changeWorld(World::Rirozu);
    worlds = &scene().createObject("Managers").addComponent<WorldManager>();
    worlds->worldSpriteDataList = WorldManager::defaultWorldSpriteDataList();
    WorldManager::changeWorld(World::Rirozu);
    EXPECT_TRUE(component(World::Rirozu, Piece::Sky).sprite);
}

TEST_F(WorldSceneryTest, AFieldShowsTheArtOfTheFieldItIsSetUpAs) {
    GameManager::currentGameMode = GameManager::GameModeType::Field;
    // The current character's record stands in the first world's town.
    struct Case {
        FieldManager::FieldType fieldType;
        World art;
    };
    // Trabian comes first because the fixture's field starts as Rirozu: the art has to follow the
    // field type passed in, not the worldType already there. The second case then has to switch
    // back.
    for (const Case& c : {Case{FieldManager::FieldType::Field2_1, World::Trabian}, Case{FieldManager::FieldType::Field1_3, World::Rirozu}}) {
        SCOPED_TRACE(record::enumName(c.fieldType));
        field->initField(c.fieldType);
        EXPECT_EQ(WorldManager::m_prevLoadedWorldType, c.art);
        EXPECT_TRUE(component(c.art, Piece::Sky).sprite);
        // Each set-up is undone before the same field object is set up as another field.
        field->deInitField();
    }
}

TEST_F(WorldSceneryTest, LaterEntryOfAWorldOverridesAnEarlierOne) {
    WorldManager::changeWorld(World::Rirozu);
    WorldManager::WorldSpriteData extra;
    extra.worldType = World::Rirozu;
    // The values follow the manifest's columns: name, file, x, y, width and height, then the
    // pivot.
    auto mine = std::make_shared<const engine::Sprite>(engine::Sprite{"Other", "", 0, 0, 10, 10, {}});
    extra.totalComponentSpriteDataList.push_back({Piece::Sky, mine, "Other"});
    // The table now has two entries for Rirozu that both offer a Sky, the loaded one and this one.
    worlds->worldSpriteDataList.push_back(extra);
    EXPECT_EQ(WorldManager::getWorldComponentSpriteData(World::Rirozu, Piece::Sky), mine);
    // An entry without a sprite gives an empty result. Trabian's sky below is empty for another
    // reason: that world was not loaded.
    EXPECT_FALSE(WorldManager::getWorldComponentSpriteData(World::Rirozu, Piece::MainHouse));
    EXPECT_FALSE(WorldManager::getWorldComponentSpriteData(World::Trabian, Piece::Sky));
}

TEST_F(WorldSceneryTest, WorldTables) {
    const engine::Color rirozu = WorldManager::getBackgroundSolidColor(World::Rirozu);
    EXPECT_FLOAT_EQ(rirozu.r, 53 / 255.0f);
    EXPECT_FLOAT_EQ(rirozu.g, 74 / 255.0f);
    EXPECT_FLOAT_EQ(rirozu.b, 33 / 255.0f);
    EXPECT_FLOAT_EQ(WorldManager::getBackgroundSolidColor(World::Florans).b, 249 / 255.0f);
    // These four worlds share the same full green value, None included, so asking for the colour
    // of no world still gives an answer.
    for (World w : {World::Cruzna, World::ChalangeTop, World::BossRaid, World::None}) EXPECT_FLOAT_EQ(WorldManager::getBackgroundSolidColor(w).g, 1.0f);
    EXPECT_FLOAT_EQ(WorldManager::getCloudMinYPos(World::Rirozu), 9.0f);
    EXPECT_FLOAT_EQ(WorldManager::getCloudMinYPos(World::Cruzna), 5.6f);
    EXPECT_EQ(WorldManager::getWorldBGMName(World::ChalangeTop), "bgm_chalangetop");
    EXPECT_EQ(WorldManager::getWorldBGMName(World::Demos), "bgm_demos");
}

TEST_F(WorldSceneryTest, ThumbnailsAreBoundsChecked) {
    auto tower = std::make_shared<const engine::Sprite>(engine::Sprite{"Tower", "", 0, 0, 10, 10, {}});
    auto first = std::make_shared<const engine::Sprite>(engine::Sprite{"First", "", 0, 0, 10, 10, {}});
    // With one thumbnail in each list, Rirozu gets the first entry, while Trabian lies past the
    // end and must get an empty result instead of a read outside the list. ChalangeTop has a
    // sprite of its own beside the lists.
    worlds->worldThumbnailSpriteList = {first};
    worlds->chalangeTopThumbnailSprite = tower;
    worlds->worldThumbnailSpriteForDungeonList = {first};
    worlds->chalangeTopThumbnailSpriteForDungeon = tower;
    EXPECT_EQ(WorldManager::getFieldThumbnailImageSprite(World::Rirozu), first);
    EXPECT_EQ(WorldManager::getFieldThumbnailImageSprite(World::ChalangeTop), tower);
    EXPECT_EQ(WorldManager::getFieldThumbnailImageSpriteForDungeon(World::ChalangeTop), tower);
    for (World w : {World::Trabian, World::BossRaid, World::None}) {
        EXPECT_FALSE(WorldManager::getFieldThumbnailImageSprite(w));
        EXPECT_FALSE(WorldManager::getFieldThumbnailImageSpriteForDungeon(w));
    }
}

TEST_F(WorldSceneryTest, PiecesTakeTheirSpriteAndLayout) {
    WorldManager::changeWorld(World::Rirozu);
    FieldComponentObject& bottom = piece(Piece::Bottom_BottomGround);
    FieldComponentObject& back = piece(Piece::Back_Background);
    // A fixed width takes the place of the field's width for this piece: 12 instead of 30.
    back.fixedWidth = 12;
    FieldComponentObject& solid = piece(Piece::BackgroundSolid);
    FieldComponentObject& sky = piece(Piece::SkyParent, {}, 0, false);
    field->totalFieldComponentList = {&bottom, &back, &solid, &sky};
    field->refreshComponent(false);
    EXPECT_FLOAT_EQ(bottom.cachedSpriteRenderer->size().x, 30.0f);
    // The width is stretched to the field but the height stays the sprite's own: 210 pixels at 100
    // to a unit give 2.1. The background's 500 pixels give 5 in the same way.
    EXPECT_FLOAT_EQ(bottom.cachedSpriteRenderer->size().y, 2.1f);
    EXPECT_FLOAT_EQ(back.cachedSpriteRenderer->size().x, 12.0f);
    EXPECT_FLOAT_EQ(back.cachedSpriteRenderer->size().y, 5.0f);
    EXPECT_FLOAT_EQ(solid.transform().localScale().x, 3000.0f);
    EXPECT_FLOAT_EQ(solid.transform().localScale().y, 650.0f);
    EXPECT_FLOAT_EQ(solid.cachedSpriteRenderer->color.r, 53 / 255.0f);
    // The field's height of 12 plus 4.54. The template test below gets 12.54 from a height of 8 by
    // the same sum.
    EXPECT_FLOAT_EQ(sky.transform().localScale().y, 16.54f);
    // Cleared on the way out, but the solid backdrop keeps its sprite.
    auto kept = std::make_shared<const engine::Sprite>(engine::Sprite{"Solid", "", 0, 0, 100, 100, {50, 50}});
    solid.cachedSpriteRenderer->setSprite(kept);
    // The argument true clears the pieces, where false fills them.
    field->refreshComponent(true);
    EXPECT_FALSE(bottom.cachedSpriteRenderer->sprite());
    EXPECT_EQ(solid.cachedSpriteRenderer->sprite(), kept);
}

TEST_F(WorldSceneryTest, MissingSpriteKeepsTheOldOne) {
    WorldManager::changeWorld(World::Rirozu);
    FieldComponentObject& house = piece(Piece::MainHouse);
    auto old = std::make_shared<const engine::Sprite>(engine::Sprite{"Old", "", 0, 0, 100, 100, {50, 0}});
    house.cachedSpriteRenderer->setSprite(old);
    // Rirozu is loaded, but its MainHouse has no sprite. The refresh must leave the renderer as it
    // was and not blank it.
    house.refreshComponent(false);
    EXPECT_EQ(house.cachedSpriteRenderer->sprite(), old);
}

TEST_F(WorldSceneryTest, PropsAreOrderedAmongTheUnitsOnce) {
    field->worldType = World::Trabian;
    WorldManager::changeWorld(World::Trabian);
    // Starts with sorting order 5 at y -2, and the refresh inside piece() already gives it its
    // place among the units.
    FieldComponentObject& prop = piece(Piece::Object1, {3, -2, 0}, 5);
    prop.refreshComponent(false);
    // Checked after the second refresh, so the order of -10 must not have been worked out anew
    // from the changed value.
    EXPECT_EQ(prop.cachedSpriteRenderer->sortingOrder, -10);
    const float z = prop.transform().position().z;
    // The depth is checked as a band from -0.95 to -0.93, with a little room for rounding, because
    // the exact offset within it is not fixed.
    EXPECT_GE(z, -1.0f + 0.05f - 1e-5f);
    EXPECT_LE(z, -1.0f + 0.07f + 1e-5f);
    EXPECT_FLOAT_EQ(prop.transform().position().x, 3.0f);
    // Set up again: its order and depth stay.
    prop.refreshComponent(false);
    // Compared exactly: a new offset would most likely still fall inside the band, and just an
    // equal value shows that the depth was kept.
    EXPECT_EQ(prop.transform().position().z, z);
    ASSERT_TRUE(prop.cachedSpriteRenderer->sprite());
    EXPECT_EQ(prop.cachedSpriteRenderer->sprite()->name, "Object1");
}

TEST_F(WorldSceneryTest, BackgroundsScrollWithTheCamera) {
    field->worldType = World::Trabian;
    WorldManager::changeWorld(World::Trabian);
    auto& cameraObject = scene().createObject("Camera");
    auto& camera = cameraObject.addComponent<CameraFollow>();
    // Disabled so the camera stays where the test puts it and the expected numbers hold.
    camera.setEnabled(false);
    CameraFollow::instance = &camera;
    camera.cameraMinPosition = {-100, -100};
    camera.cameraMaxPosition = {100, 100};
    cameraObject.transform().setPosition({100, 10, -10});
    FieldComponentObject& back = piece(Piece::Back_Background, {2, 0, 0});
    FieldComponentObject& middle = piece(Piece::Middle_Background, {4, 0, 0});
    FieldComponentObject& front = piece(Piece::Front_Background, {6, 1, 0});
    frames(1);
    EXPECT_FLOAT_EQ(back.transform().localPosition().x, 2.0f);
    // The camera's height of 10 times Trabian's first factor, 0.3, gives 3. The piece's own x of 2
    // is left alone.
    EXPECT_NEAR(back.transform().localPosition().y, 3.0f, 1e-5f);
    // Sideways the texture moves and not the object: the camera's x of 100 times the second
    // factor, -0.0085, gives -0.85.
    EXPECT_NEAR(back.cachedSpriteRenderer->material().mainTextureOffset.x, -0.85f, 1e-5f);
    EXPECT_FALSE(back.isStaticObject);
    EXPECT_FLOAT_EQ(middle.transform().localPosition().y, 0.0f);
    // The middle layer scrolls at half the rate of the back one, -0.425 against -0.85, and does
    // not follow the camera's height.
    EXPECT_NEAR(middle.cachedSpriteRenderer->material().mainTextureOffset.x, -0.425f, 1e-5f);
    // Other pieces do not scroll.
    EXPECT_FLOAT_EQ(front.transform().localPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(front.cachedSpriteRenderer->material().mainTextureOffset.x, 0.0f);
    // Below the ground line the backgrounds stay at 0.
    cameraObject.transform().setPosition({0, -4, -10});
    frames(1);
    // Without the limit the height would be -4 times 0.3, which is -1.2.
    EXPECT_FLOAT_EQ(back.transform().localPosition().y, 0.0f);
}

TEST_F(WorldSceneryTest, AFieldsSceneryIsSetUpFromItsTemplate) {
    auto& managers = *scene().find("Managers");
    auto& fields = managers.addComponent<FieldManager>();
    managers.addComponent<GroundManager>();
    // The view looks at the left end of the field, away from the origin.
    auto& camera = scene().createObject("Camera").addComponent<CameraFollow>();
    camera.setEnabled(false);
    CameraFollow::instance = &camera;
    // The view reaches from x -15 to -7, so the platform at -10 lies inside it and the one at 10
    // outside.
    camera.cameraMinPosition = {-15, -5};
    camera.cameraMaxPosition = {-7, 4};
    // The sky is listed without a SkyParent and the field is 8 high, two things the checks below
    // depend on.
    const char* text =
        "field Scenery\nsize 30 8\nworld Rirozu\nin-portal -13 -2.8\nout-portal 13 -2.8\nfloor Floor -3.3 1\n"
        "platform Near 1 -10 3\nplatform Far 1 10 3\n"
        "decoration Sky 0 0\ndecoration Bottom_BottomGround 0 -3.2\n";
    std::string error;
    // The text is registered under its file name and asked for by the name without the ending. It
    // has to be registered before the template is instantiated.
    ASSERT_TRUE(FieldTemplateLoader::registerText("Scenery.field", text, error)) << error;
    engine::GameObject* root = engine::Templates::instantiate(std::string(FieldTemplateLoader::kFolder) + "@Scenery", scene());
    ASSERT_NE(root, nullptr);
    auto* built = root->getComponent<FieldObject>();
    fields.currentFieldObject = built;
    // A dungeon of the world: its art is loaded without the field mode's quests.
    GameManager::currentGameMode = GameManager::GameModeType::Dungeon;
    // In dungeon mode the art comes from this world, so it has to be set before initField().
    DungeonManager::currentWorldType = World::Rirozu;
    built->initField(FieldManager::FieldType::Field1_1);
    // Lets a frame pass so that the culling has run before the enabled flags are read.
    frames(1);
    // Without a sky parent in the template the sky still hangs under one, stretched over the field.
    engine::GameObject* sky = root->find("Decorations/SkyParent/Sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_FLOAT_EQ(sky->parent()->transform().localScale().x, 30.0f);
    // The template's height of 8 plus 4.54.
    EXPECT_FLOAT_EQ(sky->parent()->transform().localScale().y, 12.54f);
    auto* skyRenderer = sky->getComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(skyRenderer->sprite());
    EXPECT_EQ(skyRenderer->sprite()->name, "Sky");
    // Unstretched, the sky is one unit wide around x 0 and lies outside the view, so it would be
    // switched off. At a width of 30 it reaches from -15 to 15 and overlaps the view. The ground
    // strip, 2.56 wide before it is stretched, is in the same position.
    EXPECT_TRUE(skyRenderer->enabled()) << "the sky took its rectangle before it was stretched";
    // The ground strip's rectangle is taken by the floor once it is stretched.
    auto* strip = root->find("Decorations/Bottom_BottomGround")->getComponent<engine::SpriteRenderer>();
    EXPECT_FLOAT_EQ(strip->size().x, 30.0f);
    EXPECT_TRUE(strip->enabled());
    // Platforms show the world's tiles at their own height and are culled by their own place.
    auto* near = root->find("Grounds/Near/Sprite")->getComponent<engine::SpriteRenderer>();
    auto* far = root->find("Grounds/Far/Sprite")->getComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(near->sprite());
    EXPECT_EQ(near->sprite()->name, "Tile_CenterGround");
    EXPECT_EQ(near->drawMode, engine::SpriteRenderer::DrawMode::Tiled);
    // The tile is 50 pixels high, but the platform's own height decides, and the tile is repeated
    // to fill it.
    EXPECT_FLOAT_EQ(near->size().y, FieldTemplate::kPlatformHeight);
    EXPECT_TRUE(near->enabled());
    EXPECT_FALSE(far->enabled());
}

TEST_F(WorldSceneryTest, WindowPiecesShowTheirWorldsSprite) {
    WorldManager::changeWorld(World::Rirozu);
    // Like piece(), but for window pieces: the image is added before the component and its
    // Reset(). No refresh is done here, because the world is passed to refreshComponent() by the
    // caller.
    const auto uiPiece = [this](Piece type) -> FieldComponentObjectForUI& {
        auto& o = scene().createObject(std::string(record::enumName(type)));
        o.addComponent<engine::ui::Image>();
        auto& p = o.addComponent<FieldComponentObjectForUI>();
        p.currentWorldComponentType = type;
        p.Reset();
        return p;
    };
    FieldComponentObjectForUI& sky = uiPiece(Piece::Sky);
    FieldComponentObjectForUI& solid = uiPiece(Piece::BackgroundSolid);
    FieldComponentObjectForUI& house = uiPiece(Piece::MainHouse);
    auto old = std::make_shared<const engine::Sprite>(engine::Sprite{"Old", "", 0, 0, 10, 10, {}});
    solid.cachedImage->setSprite(old);
    house.cachedImage->setSprite(old);
    for (FieldComponentObjectForUI* p : {&sky, &solid, &house}) p->refreshComponent(World::Rirozu, false);
    EXPECT_EQ(sky.targetWorldType, World::Rirozu);
    ASSERT_TRUE(sky.cachedImage->sprite());
    EXPECT_EQ(sky.cachedImage->sprite()->name, "Sky");
    // The atlas has no house: the image keeps what it showed.
    EXPECT_EQ(house.cachedImage->sprite(), old);
    // Cleared, except the solid backdrop.
    for (FieldComponentObjectForUI* p : {&sky, &solid, &house}) p->refreshComponent(World::Trabian, true);
    EXPECT_EQ(sky.targetWorldType, World::Trabian);
    EXPECT_FALSE(sky.cachedImage->sprite());
    EXPECT_FALSE(house.cachedImage->sprite());
    EXPECT_EQ(solid.cachedImage->sprite(), old);
    // Without an image nothing happens but the world is noted.
    auto& bare = scene().createObject("Bare").addComponent<FieldComponentObjectForUI>();
    bare.currentWorldComponentType = Piece::Sky;
    bare.Reset();
    // The piece has no image to fill, so the call must get past that and still record the world.
    bare.refreshComponent(World::Rirozu, false);
    EXPECT_EQ(bare.targetWorldType, World::Rirozu);
}

// The two parts of the result are used for different things, as the scroll test shows: x is the
// share of the camera's height that the back layer follows, and y the texture shift for each unit
// the camera moves sideways.
TEST(FieldComponentParallax, FactorsByWorld) {
    EXPECT_FLOAT_EQ(FieldComponentObject::parallaxFactors(World::Trabian).x, 0.3f);
    EXPECT_FLOAT_EQ(FieldComponentObject::parallaxFactors(World::Trabian).y, -0.0085f);
    EXPECT_FLOAT_EQ(FieldComponentObject::parallaxFactors(World::Demos).x, 0.12f);
    EXPECT_FLOAT_EQ(FieldComponentObject::parallaxFactors(World::Cruzna).y, -0.014f);
    EXPECT_FLOAT_EQ(FieldComponentObject::parallaxFactors(World::ChalangeTop).y, -0.025f);
    EXPECT_FLOAT_EQ(FieldComponentObject::parallaxFactors(World::BossRaid).x, 0.65f);
}

}  // namespace
