// The save keeps enumeration values as written, so a hostile save can hold any number in them.
// Every lookup that takes such a value answers with its "nothing" value for numbers outside the
// enumeration, without reading past a table.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/game_manager.h"
#include "core/spine_manager.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "items/inventory_manager.h"
#include "modes/boss_raid_manager.h"
#include "modes/dungeon_manager.h"
#include "modes/fever_manager.h"
#include "monsters/monster_manager.h"
#include "support/compiled_balance_fixture.h"
#include "world/field_manager.h"
#include "world/world_manager.h"

namespace {

using BM = BalanceManager;
using Field = FieldManager::FieldType;
using World = WorldManager::WorldType;
using Monster = MonsterManager::MonsterType;
using Character = CharacterManager::CharacterType;
using Stat = StatManager::StatType;
using Skin = CharacterSkinManager::CharacterSkinType;
using Fever = FeverManager::FeverType;
using Consumable = InventoryManager::InventoryConsumableItemType;

// Gives the same seven probes for whichever enumeration is asked for: both ends of int, two
// negatives, Length itself, the number after it and a far one. Length matters most, since it is
// the first number past the last entry and slips through a check written with > instead of >=.
// INT_MAX catches code that adds to the value before checking it, and INT_MIN code that negates
// it. E must have a Length member that closes its list; with a Length of 12 the probes around it
// are 12 and 13.
template <class E>
std::vector<E> outOfRange() {
    const int length = static_cast<int>(E::Length);
    std::vector<E> out;
    for (int v : {INT_MIN, -1000, -2, length, length + 1, 9999, INT_MAX}) out.push_back(static_cast<E>(v));
    return out;
}

// Names the probe in the failure output through SCOPED_TRACE, since one expectation line serves
// all seven values of a loop. For -2 the trace reads "value -2".
std::string label(int value) { return "value " + std::to_string(value); }

using SavedEnumBoundsTest = test::CompiledBalanceTest;

// Calls cast to void have no pinned result; they pass by returning at all, so a read past a table
// shows up as a crash or a memory checker report.
TEST_F(SavedEnumBoundsTest, FieldsOutsideTheCatalogue) {
    // In other modes the world comes from the mode, not from the field.
    GameManager::currentGameMode = GameManager::GameModeType::Field;
    for (const Field f : outOfRange<Field>()) {
        SCOPED_TRACE(label(static_cast<int>(f)));
        EXPECT_FALSE(FieldManager::isTown(f));
        EXPECT_EQ(FieldManager::getClosestTown(f), Field::None);
        // A field outside the list gets index 0 here, so callers can't tell it from a real first
        // index by this number alone.
        EXPECT_EQ(FieldManager::getFieldIndexForWorld(f), 0);
        EXPECT_FALSE(FieldManager::isAvailableField(f));
        // Both values of the flag are tried, so that neither path reaches a table with the bad
        // field.
        EXPECT_EQ(WorldManager::getWorldType(f, false), World::None);
        EXPECT_EQ(WorldManager::getWorldType(f, true), World::None);
        (void)FieldManager::getNextField(f);
        (void)FieldManager::getPrevField(f);
        (void)FieldManager::getFieldName(f, true, true, false);
        (void)FieldManager::getFieldPrafabName(f);
        EXPECT_EQ(FieldManager::getFieldRecommandFightingPower(f), 0.0);
    }
}

// The second argument stays 1 throughout, which leaves the world as the only thing that varies
// between the calls.
TEST_F(SavedEnumBoundsTest, WorldsOutsideTheWorldList) {
    for (const World w : outOfRange<World>()) {
        SCOPED_TRACE(label(static_cast<int>(w)));
        EXPECT_EQ(FieldManager::calculateWorldTypeToFieldTown(w), Field::None);
        EXPECT_EQ(FieldManager::getFieldTotalCount(w), 0);
        (void)FieldManager::isDisappearField(w);
        (void)WorldManager::getWorldBGMName(w);
        EXPECT_EQ(BM::getDungeonData(w, 1), nullptr);
        (void)DungeonManager::getDungeonStageFieldPrefabName(w, 1);
    }
}

TEST_F(SavedEnumBoundsTest, MonstersOutsideTheBestiary) {
    for (const Monster m : outOfRange<Monster>()) {
        SCOPED_TRACE(label(static_cast<int>(m)));
        EXPECT_FALSE(MonsterManager::isBossMonster(m));
        // Callers must test the pointer before using it: an unlisted monster has no record, not an
        // empty one.
        EXPECT_EQ(BM::getMonsterBaseData(m), nullptr);
        EXPECT_EQ(BM::getBossRaidData(m), nullptr);
        (void)BM::getBossRaidDropData(m);
        (void)MonsterManager::getMonsterStat(m, 10);
        (void)MonsterManager::getMonsterExp(m, 10, 0.0, false, false);
        (void)BossRaidManager::getBossBaseLevel(m);
        (void)SpineManager::getMonsterSkeletonData(m);
        (void)StatManager::getTearOfGoddessType(m);
    }
}

TEST_F(SavedEnumBoundsTest, JobsSkinsStatsFeversAndPotionsOutsideTheirLists) {
    for (const Character c : outOfRange<Character>()) {
        SCOPED_TRACE(label(static_cast<int>(c)));
        EXPECT_EQ(BM::getCharacterBaseStatData(c), nullptr);
        EXPECT_EQ(BM::getCharacterBaseData(c), nullptr);
        (void)SpineManager::getCharacterSkeletonData(c);
        (void)CharacterSkinManager::getCharacterSkinNameForSpine(c, Skin::Normal);
    }
    // Warrior is a listed job, so a bad answer here can only come from the skin. The loop above
    // does the reverse, pairing bad jobs with the Normal skin.
    for (const Skin s : outOfRange<Skin>()) {
        SCOPED_TRACE(label(static_cast<int>(s)));
        (void)CharacterSkinManager::getCharacterSkinNameForSpine(Character::Warrior, s);
        (void)CharacterSkinManager::getCharacterSkinValue(s, 0);
    }
    for (const Stat s : outOfRange<Stat>()) {
        SCOPED_TRACE(label(static_cast<int>(s)));
        EXPECT_EQ(StatManager::getStatTitleKey(s), "");
        (void)StatManager::getStatTitleName(s);
        (void)StatManager::getStatDescriptionTailString(s);
        (void)StatManager::getStatIconSprite(s);
        EXPECT_EQ(BM::getPetStatData(s), nullptr);
    }
    for (const Fever f : outOfRange<Fever>()) {
        SCOPED_TRACE(label(static_cast<int>(f)));
        EXPECT_EQ(BM::getFeverData(f), nullptr);
    }
    // One record serves all the probes, as they only read from it. No item is added here, so a
    // count of 0 is the right answer for each number.
    DataManager::CharacterData record(Character::Warrior, "Hero");
    for (const Consumable p : outOfRange<Consumable>()) {
        SCOPED_TRACE(label(static_cast<int>(p)));
        (void)DataManager::ConsumableInventoryData::gradeFromName(p);
        EXPECT_EQ(InventoryManager::getConsumableItemCount(record, p), 0);
    }
}

}  // namespace
