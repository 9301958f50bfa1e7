/*
 * Checks cell numbering, platform layout, route setup, portal visibility and move records on small
 * fields put together by hand in a headless scene. makeField builds a root with a floor and two
 * portals and keeps it in the fixture; makePlatform then adds grounds under that root, so it has
 * to come second. Neither helper calls initField, refreshGround or refreshPortal, so a test that
 * needs one calls it itself. Cells count from 1 at the bottom left, row by row upwards, and 0
 * means no cell.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/game_manager.h"
#include "data/save_records.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "modes/dungeon_manager.h"
#include "support/headless_fixture.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/ground_object.h"
#include "world/world_manager.h"

namespace {

using Field = FieldManager::FieldType;
using Mode = GameManager::GameModeType;

// A field of a given size with a floor at y -3.5 (its position; the area grid counts from there).
class FieldObjectTest : public test::HeadlessTest {
protected:
    // A second call leaves the earlier objects in the scene and points field and floor at the new
    // ones.
    FieldObject& makeField(float width, float height) {
        auto& root = scene().createObject("@Field");
        field = &root.addComponent<FieldObject>();
        field->fieldArea = {width, height};
        auto& floorObject = scene().createObject("Floor", &root);
        floorObject.transform().setPosition({0, -3.5f, 0});
        // One unit high around y -3.5, so the walking surface is at -3 while the grid starts at
        // -3.5.
        floorObject.addComponent<engine::BoxCollider2D>().size = {width, 1};
        floor = &floorObject.addComponent<GroundObject>();
        floor->isBottomGround = true;
        floor->parentField = field;
        field->bottomGroundObject = floor;
        field->inPortal = &scene().createObject("InPortal", &root);
        field->outPortal = &scene().createObject("OutPortal", &root);
        return *field;
    }
    // Reads field, so makeField has to run first. Colliders and sprites are left to the test.
    GroundObject& makePlatform(const char* name) {
        auto& object = scene().createObject(name, &field->gameObject());
        auto& ground = object.addComponent<GroundObject>();
        ground.parentField = field;
        return ground;
    }

    FieldObject* field = nullptr;
    GroundObject* floor = nullptr;
};

TEST_F(FieldObjectTest, AWidthOf21HasElevenColumnsAndTheEdgesFallInTheOuterOnes) {
    // Cells are 2 wide: 21 / 2 = 10.5, rounded up to 11 columns.
    makeField(21, 8);
    EXPECT_EQ(FieldManager::getMaxXArea(*field), 11);
    // (8 + 3.04 - -3.5) / 2 rounded up.
    EXPECT_EQ(FieldManager::getMaxYArea(*field), 8);
    struct Case {
        engine::Vector2 p;
        int area;
    };
    // The cell is row * 11 + column, with rows from 0 and columns from 1. For (-8.4, -3.4), (-8.4
    // + 10.5) / 2 = 1.05 gives column 2. For y -1.4, (-1.4 + 3.5) / 2 = 1.05 gives row 1, hence 11
    // + 1 = 12. Points outside are pulled to the nearest cell, so y 40 lands in row 8.
    for (const Case& c : {Case{{-10.5f, -3.5f}, 1}, Case{{10.5f, -3.5f}, 11}, Case{{-8.4f, -3.4f}, 2}, Case{{-10.5f, -1.4f}, 12},
                          Case{{-10.5f, -20.0f}, 1}, Case{{10.5f, 40.0f}, 8 * 11 + 11}, Case{{-30.0f, 0.0f}, 1 * 11 + 1}}) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{c.p.x, c.p.y}));
        EXPECT_EQ(FieldManager::getArea(*field, c.p), c.area);
    }
}

TEST_F(FieldObjectTest, APointFarOffTheFieldCountsInTheNearestCellAndOneNotFiniteInNone) {
    makeField(21, 8);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        engine::Vector2 p;
        int area;
    };
    // Converting a float beyond int's range to int is undefined in C++, so 1e30 has to be limited
    // while it is still a float. x 0 gives 10.5 / 2 = 5.25, column 6, and with the top row 8 that
    // is 8 * 11 + 6 = 94. Infinity yields 0, unlike a huge finite value.
    for (const Case& c : {Case{{1e30f, -3.5f}, 11}, Case{{-1e30f, -3.5f}, 1}, Case{{0.0f, 6.7e7f}, 8 * 11 + 6}, Case{{0.0f, -1e30f}, 6},
                          Case{{3e9f, 3e9f}, 8 * 11 + 11}, Case{{nan, 0.0f}, 0}, Case{{0.0f, nan}, 0}, Case{{inf, 0.0f}, 0},
                          Case{{0.0f, -inf}, 0}}) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{c.p.x, c.p.y}));
        EXPECT_EQ(FieldManager::getArea(*field, c.p), c.area);
    }
}

TEST_F(FieldObjectTest, ACellsBoundsHoldEveryPointThatFallsInIt) {
    makeField(21, 8);
    for (float x = -10.4f; x < 10.5f; x += 0.7f) {
        for (float y = -3.4f; y < 11.0f; y += 0.55f) {
            const int area = FieldManager::getArea(*field, {x, y});
            const auto [min, max] = FieldManager::getAreaBounds(*field, area);
            // Both ends count as inside, so a point on a shared border fits whichever of the two
            // cells getArea picks.
            EXPECT_TRUE(x >= min.x && x <= max.x && y >= min.y && y <= max.y) << x << ", " << y << " in area " << area;
        }
    }
}

TEST_F(FieldObjectTest, WithoutAFloorOrAWidthTheAreaIsZero) {
    makeField(21, 8);
    // The floor's position is the bottom of the grid; without it there is no row to count from.
    field->bottomGroundObject.reset();
    EXPECT_EQ(FieldManager::getArea(*field, {0, 0}), 0);
    makeField(0, 8);
    EXPECT_EQ(FieldManager::getArea(*field, {0, 0}), 0);
    EXPECT_EQ(FieldManager::getArea({0, 0}), 0);  // no current field
}

TEST_F(FieldObjectTest, PlatformsAreLaidOutOnTheirStoreyAndSizedFromTheirWidth) {
    makeField(30, 8);
    auto sprite = engine::Sprites::add({"TestPlatform", "", 0, 0, 100, 50, {50, 25}});
    // Collider and sprites are attached before refreshGround because it resizes them. The collider
    // starts at 2 x 2, which tells an untouched size from a computed one.
    auto platform = [&](const char* name, float x, int storey, float size, bool fixed) -> GroundObject& {
        GroundObject& g = makePlatform(name);
        g.groundXGridPosition = x;
        g.currentFloor = storey;
        g.groundSize = size;
        g.isCanEditColliderSize = fixed;
        g.gameObject().addComponent<engine::BoxCollider2D>().size = {2, 2};
        auto& main = scene().createObject("Sprite", &g.gameObject()).addComponent<engine::SpriteRenderer>();
        main.setSprite(sprite);
        g.tagetSpriteRenderer = &main;
        auto& bottom = scene().createObject("GroundBottomCenterImage", &g.gameObject()).addComponent<engine::SpriteRenderer>();
        bottom.setSprite(sprite);
        g.sprites.push_back(&bottom);
        g.refreshGround();
        return g;
    };
    // Storey 2 stands at y 2 - 3 = -1. The sprite is 3 * 1.05 = 3.15 wide, the collider 0.8 wider
    // at 3.95, and its top is at -1 + 0.4 / 2 = -0.8.
    GroundObject& a = platform("A", 4.5f, 2, 3, false);
    EXPECT_EQ(a.transform().position(), (engine::Vector3{4.5f, -1, 0}));
    EXPECT_FLOAT_EQ(a.tagetSpriteRenderer->size().x, 3.15f);
    EXPECT_FLOAT_EQ(a.tagetSpriteRenderer->size().y, 0.5f);
    EXPECT_FLOAT_EQ(a.sprites[0]->size().x, 3.15f);
    EXPECT_FLOAT_EQ(a.sprites[0]->size().y, 0.7f);
    EXPECT_FLOAT_EQ(a.cachedBoxCollider2D()->size.x, 3.95f);
    EXPECT_FLOAT_EQ(a.cachedBoxCollider2D()->size.y, 0.4f);
    EXPECT_FLOAT_EQ(a.leftTopPosition().x, 4.5f - 3.95f / 2);
    EXPECT_FLOAT_EQ(a.topPosition().y, -0.8f);

    GroundObject& fixed = platform("Fixed", 0, 1, 3, true);
    EXPECT_EQ(fixed.cachedBoxCollider2D()->size, (engine::Vector2{2, 2}));

    // A width of 0 still leaves a collider 0 * 1.05 + 0.8 = 0.8 wide.
    GroundObject& none = platform("Zero", -4, 3, 0, false);
    EXPECT_FLOAT_EQ(none.tagetSpriteRenderer->size().x, 0.0f);
    EXPECT_FLOAT_EQ(none.sprites[0]->size().x, 0.0f);
    EXPECT_FLOAT_EQ(none.cachedBoxCollider2D()->size.x, 0.8f);

    floor->refreshGround();
    EXPECT_FLOAT_EQ(floor->groundSize, 30.0f);
}

TEST_F(FieldObjectTest, ASlopesPointsComeFromItsEdge) {
    makeField(30, 8);
    GroundObject& slope = makePlatform("Slope");
    slope.transform().setPosition({10, -2, 0});
    // Edge points are relative to the object: (-2, -1) on (10, -2) becomes (8, -3). Two points
    // share the greatest height, so the top depends on their order.
    slope.gameObject().addComponent<engine::EdgeCollider2D>().points = {{-2, -1}, {0, 0.5f}, {2, 0.5f}};
    EXPECT_EQ(slope.leftPosition(), (engine::Vector2{8, -3}));
    EXPECT_EQ(slope.rightPosition(), (engine::Vector2{12, -1.5f}));
    EXPECT_EQ(slope.topPosition(), (engine::Vector2{10, -1.5f}));  // the first of the highest
    EXPECT_EQ(slope.bottomPosition(), (engine::Vector2{8, -3}));
    EXPECT_EQ(slope.leftTopPosition(), slope.leftPosition());
    EXPECT_EQ(slope.rightTopPosition(), slope.rightPosition());

    // Without a collider, top and bottom fall back to 0.2 above and below the position, and the
    // corner has no width to add.
    GroundObject& bare = makePlatform("Bare");
    bare.transform().setPosition({1, 1, 0});
    EXPECT_EQ(bare.topPosition(), (engine::Vector2{1, 1.2f}));
    EXPECT_EQ(bare.bottomPosition(), (engine::Vector2{1, 0.8f}));
    EXPECT_EQ(bare.leftTopPosition(), bare.topPosition());
}

TEST_F(FieldObjectTest, ARouteListedTwiceForOneTargetKeepsTheFirst) {
    makeField(30, 8);
    GroundObject& a = makePlatform("A");
    GroundObject& b = makePlatform("B");
    GroundManager::GroundSavablePathData entry;
    entry.currentGround = &a;
    entry.movableGroundList = {&b};
    // The first route to b has two grounds and the second has one, so the size alone tells which
    // was kept.
    entry.pathDataList = {{&b, {&a, &b}}, {&b, {&a}}};
    field->pathData = {entry};
    field->areaData = {{3, {&a}}, {3, {&b}}};
    // Turns the flat lists into the lookups by ground and by cell that are read below, so the
    // lists have to be filled first.
    field->initField(Field::World_1);
    ASSERT_EQ(field->accessablePathData[&a][&b].size(), 2u);
    EXPECT_EQ(field->accessableMovableData[&a].front().get(), &b);
    ASSERT_EQ(field->areaGroundListData[3].size(), 1u);
    EXPECT_EQ(field->areaGroundListData[3].front().get(), &a);
    EXPECT_TRUE(field->isInitedField);
    field->deInitField();
    EXPECT_FALSE(field->isInitedField);
}

TEST_F(FieldObjectTest, PortalsShowByModeAndDungeonState) {
    makeField(30, 8);
    auto data = std::make_shared<DataManager::GameData>();
    auto me = std::make_shared<DataManager::CharacterData>();
    me->questData = std::make_shared<DataManager::QuestData>();
    // Quest 1 opens the first world alone, which is why Field1_22 below has no way out and
    // Field5_22 no way in.
    me->questData->currentQuestIndex = 1;
    (*data->characterDataList)[0] = me;
    data->currentPlayingCharacterIndex = 0;
    DataManager::currentGameData = data;
    auto dungeon = std::make_shared<DataManager::DungeonData>();
    dungeon->worldType = WorldManager::WorldType::Rirozu;
    // World and index match the current ones set below, so this is the record whose isClear
    // decides the dungeon cases.
    dungeon->dungeonIndex = 1;
    using DungeonList = std::remove_reference_t<decltype(*me->dungeonData->begin()->second)>;
    (*me->dungeonData)[WorldManager::WorldType::Rirozu] = std::make_shared<DungeonList>(DungeonList{dungeon});
    DungeonManager::currentWorldType = WorldManager::WorldType::Rirozu;
    DungeonManager::currentDungeonIndex = 1;

    // A cleared dungeon shows the way in from stage 2 on and the way out up to stage 2. An
    // uncleared one has no way back, and its way out appears once no monsters are left, except on
    // the boss stage, 3.
    struct Case {
        const char* what;
        Mode mode;
        Field field;
        bool cleared;
        int stage;
        int monsters;
        bool in, out;
    };
    for (const Case& c : {Case{"town of the first world", Mode::Field, Field::World_1, false, 1, 0, false, true},
                          Case{"a middle field", Mode::Field, Field::Field1_5, false, 1, 0, true, true},
                          Case{"the last field of the first world", Mode::Field, Field::Field1_22, false, 1, 0, true, false},
                          Case{"the last field of all", Mode::Field, Field::Field5_22, false, 1, 0, false, false},
                          Case{"cleared, stage 1", Mode::Dungeon, Field::World_1, true, 1, 0, false, true},
                          Case{"cleared, stage 2", Mode::Dungeon, Field::World_1, true, 2, 0, true, true},
                          Case{"cleared, boss stage", Mode::Dungeon, Field::World_1, true, 3, 0, true, false},
                          Case{"uncleared, monsters left", Mode::Dungeon, Field::World_1, false, 2, 3, false, false},
                          Case{"uncleared, stage done", Mode::Dungeon, Field::World_1, false, 2, 0, false, true},
                          Case{"uncleared, boss stage", Mode::Dungeon, Field::World_1, false, 3, 0, false, false},
                          Case{"challenge tower", Mode::ChalangeTop, Field::World_1, false, 1, 0, false, false}}) {
        SCOPED_TRACE(c.what);
        // Both portals start in the opposite state, so a refreshPortal that did nothing would
        // fail.
        field->inPortal->setActive(!c.in);
        field->outPortal->setActive(!c.out);
        GameManager::currentGameMode = c.mode;
        field->currentFieldType = c.field;
        dungeon->isClear = c.cleared;
        DungeonManager::currentDungeonStage = c.stage;
        DungeonManager::currentMonsterCount = c.monsters;
        field->refreshPortal();
        EXPECT_EQ(field->inPortal->activeSelf(), c.in);
        EXPECT_EQ(field->outPortal->activeSelf(), c.out);
    }
    // The boss raid leaves the portals as they are.
    GameManager::currentGameMode = Mode::BossRaid;
    field->inPortal->setActive(true);
    field->outPortal->setActive(false);
    field->refreshPortal();
    EXPECT_TRUE(field->inPortal->activeSelf());
    EXPECT_FALSE(field->outPortal->activeSelf());
}

TEST_F(FieldObjectTest, RecordingAMoveKeepsTheWayAndGivesSimulatedPlayersANewHuntTime) {
    DataManager::CharacterData me;
    me.isMine = true;
    me.currentFieldType = Field::Field1_3;
    me.bestHighFieldType = Field::Field1_4;
    me.targetHuntTime = 5;
    // The best field moves up but not down: Field1_4 outlasts the step back to Field1_2 and gives
    // way to Field1_9. The player's own hunt target stays at 5.
    FieldManager::changeField(me, Field::Field1_2);
    EXPECT_EQ(me.prevFieldType, Field::Field1_3);
    EXPECT_EQ(me.currentFieldType, Field::Field1_2);
    EXPECT_EQ(me.bestHighFieldType, Field::Field1_4);
    EXPECT_EQ(me.targetHuntTime, 5);
    FieldManager::changeField(me, Field::Field1_9);
    EXPECT_EQ(me.bestHighFieldType, Field::Field1_9);

    DataManager::CharacterData other;
    other.huntTime = 70;
    // The new target is promised as a range, not a value, so 50 moves are checked against its
    // bounds.
    for (int i = 0; i < 50; ++i) {
        FieldManager::changeField(other, Field::Field1_1);
        EXPECT_EQ(other.huntTime, 0);
        EXPECT_GE(other.targetHuntTime, 110.0f);
        EXPECT_LE(other.targetHuntTime, 1800.0f);
    }
}

}  // namespace
