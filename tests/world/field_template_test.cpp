/*
 * Checks field templates as text and in play. The text tests parse bad and good samples and
 * compare the messages, the baked cells and the written form, without a scene. The in-game tests
 * build the scene, let a frame pass, start a field with playField or gameStart, give it time to
 * load and then inspect FieldManager's current field object. When several fields are played in
 * turn, gameEnd closes one before the next starts. The dungeon world and stage are static state
 * that a start reads, so they are set before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/camera_follow.h"
#include "core/game_manager.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/templates.h"
#include "modes/dungeon_manager.h"
#include "modes/npc_manager.h"
#include "modes/npc_object.h"
#include "modes/quest_manager.h"
#include "monsters/monster_spawner.h"
#include "modes/tutorial_manager.h"
#include "scenes/ingame_scene.h"
#include "support/headless_fixture.h"
#include "world/field_component_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/field_template.h"
#include "world/field_template_loader.h"
#include "world/ground_object.h"
#include "world/world_manager.h"

namespace {

using Field = FieldManager::FieldType;

// A complete field in six lines. Width 20 gives 10 columns, and (8 + 3.04 + 3.5) / 2 rounded up
// gives a top row of 8, so rows 0 to 8 make the 90 cells named in the grid message below.
const std::string kHead =
    "field Bad\n"          // 1
    "size 20 8\n"          // 2
    "world Rirozu\n"       // 3
    "in-portal -9 -3\n"    // 4
    "out-portal 9 -3\n"    // 5
    "floor Floor -3.5 1\n";  // 6

std::vector<std::string> errorsOf(const std::string& text) {
    std::vector<std::string> errors;
    FieldTemplate::parse("bad.field", text, errors);
    return errors;
}

TEST(FieldTemplateTest, ABadTemplateIsRefusedWithItsFileLineAndReason) {
    struct Case {
        std::string text;
        std::string error;  // the first message
    };
    const std::vector<Case> cases = {
        {"size 20 8\n", "bad.field:1: 'size' before the first 'field' line"},
        {"field Bad\nsize 0 8\nworld Rirozu\nin-portal 0 0\nout-portal 0 0\nfloor F -3.5\n", "bad.field:2: the field's width and height must be above 0"},
        {"field Bad\nsize -4 8\n", "bad.field:2: the field's width and height must be above 0"},
        {"field Bad\nsize 20 8\nworld Rirozu\nin-portal -9 -3\nout-portal 9 -3\n", "bad.field:1: field Bad has no floor"},
        {"field Bad\nworld Rirozu\nin-portal -9 -3\nout-portal 9 -3\nfloor F -3.5\n", "bad.field:1: field Bad has no size"},
        {kHead + "platform A 2 0 3\nplatform A 3 1 2\n", "bad.field:8: platform A is listed twice (first on line 7)"},
        {kHead + "platform Floor 2 0 3\n", "bad.field:7: platform Floor is listed twice (first on line 6)"},
        {kHead + "area 3 Floor\narea 3 Floor\n", "bad.field:8: cell 3 is listed twice"},
        {kHead + "area 0 Floor\n", "bad.field:7: cell 0 is outside the grid (1 to 90)"},
        {kHead + "area 2 Roof\n", "bad.field:7: cell 2 names no platform 'Roof'"},
        {kHead + "area 2 Floor Floor\n", "bad.field:7: cell 2 lists platform Floor twice"},
        {kHead + "platform A 0 0 3\n", "bad.field:7: the storey '0' must be a whole number from 1"},
        {kHead + "platform A 2 zero 3\n", "bad.field:7: the position 'zero' is not a number"},
        {kHead + "platform A 2 0 -1\n", "bad.field:7: the width '-1' must be a number from 0"},
        {kHead + "platform A 2 9 4\n", "bad.field:7: platform A reaches past the field's edge"},
        {kHead + "platform S 1 0 2 edge 1,0 -1,1\n", "bad.field:7: the edge points of S must run from left to right"},
        {kHead + "platform S 1 0 2 edge 1,0\n", "bad.field:7: a slope needs at least two edge points"},
        {kHead + "platform S 1 0 2 edge 1;0 2,0\n", "bad.field:7: the edge point '1;0' is not x,y"},
        {kHead + "platform S 1 0 2 round\n", "bad.field:7: unknown platform option 'round' (fixed, edge)"},
        {kHead + "npc Nobody 0 -3\n", "bad.field:7: unknown NPC 'Nobody'"},
        {kHead + "decoration Tree 0 0\n", "bad.field:7: unknown decoration 'Tree'"},
        {kHead + "spawner 1\n", "bad.field:7: 'spawner' takes 2 values, got 1"},
        {kHead + "world Trabian\n", "bad.field:7: 'world' is given twice"},
        {kHead + "teleporter 0 0\n", "bad.field:7: unknown line 'teleporter'"},
        {"field Bad\nsize 20 8\nworld Atlantis\n", "bad.field:3: unknown world 'Atlantis'"},
        {"field Bad\nsize 20 8\nworld Rirozu\nin-portal -12 -3\nout-portal 9 -3\nfloor F -3.5\n",
         "bad.field:1: a portal of field Bad lies outside the field's width"},
        {kHead + "field Bad\n", "bad.field:7: field Bad is defined twice"},
        {"# nothing\n", "bad.field:1: no 'field' line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto errors = errorsOf(c.text);
        // front() on an empty list is undefined, so this has to stop the test. It leaves the whole
        // loop, and the cases after it do not run.
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front(), c.error);
    }
}

TEST(FieldTemplateTest, TheWrittenFormReadsBackAndBakedCellsHoldThePlatformsThatCrossThem) {
    std::vector<std::string> errors;
    auto fields = FieldTemplate::parse("good.field",
                                       kHead + "platform A 2 -3.5 3 # a comment\nplatform S 1 5 2 edge -1,0 1,1\nplatform B 4 0 2 fixed 2.5 0.6\n"
                                               "spawner 1 -3\nnpc Juno -2 -3\ndecoration Sky 0 0 12\ncloud 0 9\nbutterfly 1 -2\n",
                                       errors);
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(fields.size(), 1u);
    FieldTemplate& t = fields.front();
    // Makes one entry for each of the 10 * 9 cells, including those no platform crosses.
    t.bakeAreas();
    EXPECT_EQ(t.maxXArea(), 10);
    EXPECT_EQ(t.maxYArea(), 8);
    ASSERT_EQ(t.areas.size(), 90u);
    // Cells are numbered from 1 but stored from 0.
    auto cell = [&](int index) { return t.areas[static_cast<std::size_t>(index - 1)].platforms; };
    // The floor's surface (y -3) lies in row 0 across the whole width.
    for (int c = 1; c <= 10; ++c) EXPECT_EQ(cell(c).front(), "Floor");
    EXPECT_EQ(cell(1), std::vector<std::string>{"Floor"});
    // A: x -3.5 +- 1.975 at y -0.8 (row 1): columns 3 to 5.
    EXPECT_EQ(cell(10 + 3), std::vector<std::string>{"A"});
    // The half width is (3 * 1.05 + 0.8) / 2 = 1.975, the collider's and not the 3 of the
    // template. The left end, -5.475, gives (-5.475 + 10) / 2 = 2.26, column 3; the right end,
    // -1.525, gives 4.24, column 5.
    EXPECT_EQ(cell(10 + 5), std::vector<std::string>{"A"});
    EXPECT_TRUE(cell(10 + 6).empty());
    // S runs from (4, -2) to (6, -1): row 0 and 1, columns 8 and 9.
    EXPECT_EQ(cell(8), (std::vector<std::string>{"Floor", "S"}));
    // The right end at x 6 gives (6 + 10) / 2 = 8, the very start of column 9, and y -1 gives (-1
    // + 3.5) / 2 = 1.25, row 1. At the left end y -2 gives 0.75, row 0, where S shares cell 8 with
    // the floor.
    EXPECT_EQ(cell(10 + 9), std::vector<std::string>{"S"});

    std::vector<std::string> again;
    const auto back = FieldTemplate::parse("written", t.write(), again);
    ASSERT_TRUE(again.empty()) << again.front();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back.front().write(), t.write());
    // Equal texts would not reveal a value that write() leaves out, so two optional ones are read
    // from the parsed field. The floor is not among the platforms, which makes index 2 platform B.
    EXPECT_EQ(back.front().platforms[2].fixedCollider->x, 2.5f);
    EXPECT_EQ(back.front().decorations[0].width, 12.0f);
}

// Every field of the five worlds, played one after another in one in-game scene.
class FieldTemplatesInGameTest : public test::HeadlessTest {};

TEST_F(FieldTemplatesInGameTest, EveryFieldLoadsWithItsPlatformsGridAndPortals) {
    // Both switches are static and set before the scene is built, so they hold from its first
    // frame.
    TutorialManager::isHeldBack = true;
    QuestManager::isQuestAutoPlayHeld = true;
    std::string warning;
    IngameScene::Parts parts = IngameScene::build(scene(), warning);
    frames(1);
    const std::string names = IngameScene::fieldNames();
    // rfind with start 0 looks at position 0 alone, which makes this a test for a prefix.
    EXPECT_EQ(names.rfind("World_1 Field1_1 Field1_2 ", 0), 0u) << names;
    // Names are parted by single spaces, so there is one more name than there are spaces.
    EXPECT_EQ(std::count(names.begin(), names.end(), ' ') + 1, static_cast<int>(Field::Length));
    EXPECT_EQ(IngameScene::fieldByName("Field1_9"), Field::Field1_9);
    EXPECT_EQ(IngameScene::fieldByName("Nowhere"), Field::None);
    // A dungeon's name gets the same answer as an unknown one, because the result can name nothing
    // but a FieldType.
    EXPECT_EQ(IngameScene::fieldByName("Dungeon_Rirozu_1"), Field::None);
    for (int i = 0; i < static_cast<int>(Field::Length); ++i) {
        const auto type = static_cast<Field>(i);
        SCOPED_TRACE(record::enumName(type));
        ASSERT_NE(IngameScene::fieldByName(std::string(record::enumName(type))), Field::None) << "no template";
        // The previous field has to be closed first; on the first pass there is none.
        if (i > 0) GameManager::gameEnd();
        IngameScene::playField(type, parts);
        frames(2);
        FieldManager* fields = FieldManager::instance();
        ASSERT_NE(fields, nullptr);
        // Fetched anew on each pass: gameEnd clears the current field, so a pointer kept from the
        // pass before would be stale.
        FieldObject* field = fields->currentFieldObject.get();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->gameObject().name(), FieldManager::getFieldPrafabName(type));
        EXPECT_TRUE(field->isInitedField);
        EXPECT_EQ(field->currentFieldType, type);
        EXPECT_EQ(FieldManager::currentFieldType(), type);
        EXPECT_EQ(field->worldType, WorldManager::getWorldType(type, false));
        ASSERT_NE(field->bottomGroundObject.get(), nullptr);
        EXPECT_FLOAT_EQ(field->bottomGroundObject->groundSize, field->fieldArea.x);
        ASSERT_FALSE(field->totalGroundObjectList.empty());
        for (const auto& ref : field->totalGroundObjectList) {
            GroundObject* g = ref.get();
            ASSERT_NE(g, nullptr);
            // Storeys are 1 apart and storey 1 stands at y -2, so the allowed storeys 1 to 5 span
            // -2 to 2.
            EXPECT_FLOAT_EQ(g->transform().position().y, static_cast<float>(g->currentFloor - 3));
            EXPECT_FLOAT_EQ(g->transform().position().x, g->groundXGridPosition);
            EXPECT_FLOAT_EQ(g->tagetSpriteRenderer->size().x, g->groundSize * 1.05f);
            EXPECT_GE(g->currentFloor, 1);
            EXPECT_LE(g->currentFloor, 5);
            // Every platform lies in the cell of its top point.
            const int area = FieldManager::getArea(*field, g->topPosition());
            // The cells stored in the template have to agree with getArea at run time. A platform
            // moved in the template without baking its cells again could be missing here.
            const auto& cell = field->areaGroundListData[area];
            EXPECT_NE(std::find(cell.begin(), cell.end(), ref), cell.end()) << g->gameObject().name();
        }
        // Rows run from 0 to getMaxYArea, hence the + 1: a field of 21 by 8 has 11 * 9 = 99 cells.
        // Empty cells count too, so a template that lists just the occupied ones fails.
        const int cells = FieldManager::getMaxXArea(*field) * (FieldManager::getMaxYArea(*field) + 1);
        EXPECT_EQ(static_cast<int>(field->areaGroundListData.size()), cells);
        // A fresh character is on quest 1: only the first world is open.
        EXPECT_EQ(field->inPortal->activeSelf(), FieldManager::isAvailableField(static_cast<Field>(i - 1)));
        // Neighbours in the enum are neighbours in play. On the last pass i + 1 is Length, and on
        // the first i - 1 is -1; neither is a field to go to, so isAvailableField has to refuse
        // both.
        EXPECT_EQ(field->outPortal->activeSelf(), FieldManager::isAvailableField(static_cast<Field>(i + 1)));
        // Portals at the two ends: the way in on the left.
        EXPECT_LT(field->inPortal->transform().position().x, -field->fieldArea.x / 4.0f);
        EXPECT_GT(field->outPortal->transform().position().x, field->fieldArea.x / 4.0f);
        EXPECT_EQ(field->totalMonsterSpawnerList.empty(), FieldManager::isTown(type));
        // NPCs stand in the towns, and the crystal of the move to the second world in Field1_1.
        EXPECT_EQ(field->totalNPCObjectList.empty(), !FieldManager::isTown(type) && type != Field::Field1_1);
        for (const auto& s : field->totalMonsterSpawnerList) EXPECT_EQ(s->m_parentField.get(), field);
        // The camera stays inside the field.
        const float half = field->fieldArea.x / 2.0f;
        EXPECT_GE(parts.cameraFollow->cameraMinPosition.x, -half - 0.01f);
        EXPECT_LE(parts.cameraFollow->cameraMaxPosition.x, half + 0.01f);
        EXPECT_GE(parts.cameraFollow->cameraMinPosition.y, FieldManager::fieldBottomMinPosition - 0.01f);
    }
    GameManager::gameEnd();
    // gameEnd drops the field, while the manager itself stays reachable.
    EXPECT_EQ(FieldManager::instance()->currentFieldObject.get(), nullptr);
}

// Hunting fields grow wider along their world and no two fields of a world are laid out alike.
TEST_F(FieldTemplatesInGameTest, HuntingFieldsWidenAlongTheirWorldAndDiffer) {
    // Reads the text resource directly; no in-game scene is built and no field is started here.
    const auto text = engine::Resources::loadText(FieldTemplateLoader::kResourceName);
    ASSERT_TRUE(text.has_value());
    std::vector<std::string> errors;
    const std::vector<FieldTemplate> all = FieldTemplate::parse("FieldTemplates", *text, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    std::map<std::string, const FieldTemplate*> byName;
    // The map points into all, which is const and stays in scope, so the pointers hold to the end
    // of the test.
    for (const FieldTemplate& t : all) byName[t.name] = &t;
    for (int w = 1; w <= 5; ++w) {
        std::set<std::string> layouts;
        // Starts again at 0 for each world: widths have to rise strictly from field 1 to 22 of a
        // world, but not from one world to the next.
        float width = 0.0f;
        for (int k = 1; k <= 22; ++k) {
            const std::string name = "Field" + std::to_string(w) + "_" + std::to_string(k);
            SCOPED_TRACE(name);
            ASSERT_TRUE(byName.count(name));
            const FieldTemplate& t = *byName[name];
            EXPECT_GT(t.size.x, width);
            width = t.size.x;
            std::string layout;
            // Storey and x in tenths, cut to a whole number: storey 2 at x -3.5 adds "2@-35 ".
            // Widths are left out, so fields that differ in platform widths alone count as alike.
            for (const FieldTemplate::Platform& p : t.platforms)
                layout += std::to_string(p.storey) + "@" + std::to_string(static_cast<int>(p.x * 10)) + " ";
            EXPECT_TRUE(layouts.insert(layout).second) << "laid out like another field of its world";
            EXPECT_FALSE(t.spawners.empty());
        }
    }
}

// The dungeon stages, the tower floor and the raid arena, each spawned by its own game mode.
TEST_F(FieldTemplatesInGameTest, EveryModeFieldLoadsInItsMode) {
    std::string warning;
    IngameScene::build(scene(), warning);
    frames(1);
    using Mode = GameManager::GameModeType;
    using World = WorldManager::WorldType;
    struct Case {
        Mode mode;
        World world;
        int stage;
        std::string name;
        World art;
        std::size_t spawners;  // 0: any number above 0
    };
    std::vector<Case> cases;
    for (int w = 0; w < static_cast<int>(World::Length); ++w)
        for (int stage = 1; stage <= 3; ++stage) {
            // The expected name comes from DungeonManager itself, so a template has to carry the
            // very name the mode asks for.
            const auto world = static_cast<World>(w);
            // The boss stage has the one spawn point its boss comes in at.
            cases.push_back({Mode::Dungeon, world, stage, DungeonManager::getDungeonStageFieldPrefabName(world, stage), world,
                             stage == 3 ? 1u : 0u});
        }
    cases.push_back({Mode::ChalangeTop, World::None, 1, "@ChalangeTop_Field_1", World::ChalangeTop, 0});
    cases.push_back({Mode::BossRaid, World::None, 1, "@BossRaid_Field", World::ChalangeTop, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dungeon mode picks its field by these two, so they have to be set before gameStart. The
        // tower and the raid run with no world and stage 1.
        DungeonManager::currentWorldType = c.world;
        DungeonManager::currentDungeonStage = c.stage;
        GameManager::gameStart(c.mode);
        frames(2);
        FieldObject* field = FieldManager::instance()->currentFieldObject.get();
        ASSERT_NE(field, nullptr) << "no template";
        EXPECT_EQ(field->gameObject().name(), c.name);
        EXPECT_EQ(field->worldType, c.art);
        EXPECT_TRUE(field->isInitedField);
        ASSERT_NE(field->bottomGroundObject.get(), nullptr);
        EXPECT_FALSE(field->totalGroundObjectList.empty());
        EXPECT_TRUE(field->totalNPCObjectList.empty());
        if (c.spawners > 0) {
            EXPECT_EQ(field->totalMonsterSpawnerList.size(), c.spawners);
        } else {
            EXPECT_FALSE(field->totalMonsterSpawnerList.empty());
        }
        GameManager::gameEnd();
    }
    // Both are static and outlive the test, so they go back to no world and stage 1.
    DungeonManager::currentWorldType = World::None;
    DungeonManager::currentDungeonStage = 1;
}

// The raid arena has no art of its own: every piece of its scenery and platforms shows the tower's.
TEST_F(FieldTemplatesInGameTest, TheRaidArenaShowsTheTowersScenery) {
    std::string warning;
    IngameScene::build(scene(), warning);
    frames(1);
    using Mode = GameManager::GameModeType;
    // The sprite each kind of piece of the mode's field shows.
    const auto scenery = [this](Mode mode) {
        // Holds one entry for each kind of piece, and a later piece of a kind replaces an earlier
        // one. Two fields with different numbers of pieces can therefore give equal maps.
        std::map<std::string, std::string> shown;
        GameManager::gameStart(mode);
        frames(2);
        const FieldObject* field = FieldManager::instance()->currentFieldObject.get();
        // ASSERT_NE leaves with a plain return, which does not compile in a lambda that returns a
        // value. So the failure is recorded here and the null is handled by the test after it, and
        // gameEnd still runs.
        EXPECT_NE(field, nullptr);
        if (field != nullptr)
            for (const auto& ref : field->totalFieldComponentList) {
                const FieldComponentObject* piece = ref.get();
                const engine::SpriteRenderer* renderer = piece != nullptr ? piece->cachedSpriteRenderer.get() : nullptr;
                if (renderer == nullptr) continue;
                // A renderer without a sprite is entered as "nothing", so missing art shows up as
                // a difference instead of being passed over.
                shown[std::string(record::enumName(piece->currentWorldComponentType))] =
                    renderer->sprite() ? renderer->sprite()->name : std::string("nothing");
            }
        GameManager::gameEnd();
        return shown;
    };
    const auto tower = scenery(Mode::ChalangeTop);
    // If no pieces were found, the loop and the comparison below would pass on two empty maps, so
    // a minimum is asked for first.
    EXPECT_GE(tower.size(), 6u);
    for (const auto& [piece, sprite] : tower) EXPECT_EQ(sprite, piece) << "the tower's " << piece << " shows " << sprite;
    // Equal maps mean that the arena has the same kinds of pieces as the tower as well as the same
    // sprites.
    EXPECT_EQ(scenery(Mode::BossRaid), tower);
}

TEST_F(FieldTemplatesInGameTest, TheTownHasItsNPCsInPlace) {
    std::string warning;
    IngameScene::Parts parts = IngameScene::build(scene(), warning);
    IngameScene::playField(Field::World_1, parts);
    frames(1);
    FieldObject* field = FieldManager::instance()->currentFieldObject.get();
    ASSERT_NE(field, nullptr);
    ASSERT_FALSE(field->totalNPCObjectList.empty());
    // The order of the list counts: Juno has to be the first NPC in it.
    EXPECT_EQ(field->totalNPCObjectList.front()->currentNPCType, NPCManager::NPCType::Juno);
    EXPECT_EQ(field->totalNPCObjectList.front()->gameObject().name(), "Juno");
    EXPECT_FALSE(field->totalFieldComponentList.empty());
}

}  // namespace
