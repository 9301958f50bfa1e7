/*
 * Drives simulated players through AIManager's growth step and checks what it leaves on their
 * records: job tier, skills, collections, tears, dungeon and tower clears, fighting power and
 * equipment. A test builds a player, places it just at or just below a threshold, runs the step
 * and reads the same record back. Where the record cannot show what happened, a call log or a fake
 * of the item services shows which calls were tried; both must exist before the step runs. Random
 * margins and chances come from streams created during the step, so tests that depend on them fix
 * the seeding first. The last test goes through the rolling save instead, where one call grows one
 * player.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/util/util_serialize.h"
#include "data/balance_manager.h"
#include "data/level_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "items/inventory_manager.h"
#include "modes/chalange_top_manager.h"
#include "modes/dungeon_manager.h"
#include "modes/monster_collection_manager.h"
#include "monsters/monster_manager.h"
#include "skills/skill_manager.h"
#include "support/ai_grow_fixture.h"
#include "support/item_services_fake.h"
#include "support/listed_character.h"
#include "support/stand_in_call_log_fixture.h"
#include "units/character_object.h"
#include "units/unit_manager.h"

namespace {

using Etc = InventoryManagerTypes::InventoryEtcItemType;
using Consumable = InventoryManagerTypes::InventoryConsumableItemType;
using Field = FieldManagerTypes::FieldType;
using Job = CharacterManagerTypes::CharacterType;
using Monster = MonsterManagerTypes::MonsterType;
using SkillType = SkillManager::SkillType;
using World = WorldManagerTypes::WorldType;

// Derives from the shared fixture under the same name, so the suite is reported as AIGrowTest
// while helpers such as player and scene are inherited.
class AIGrowTest : public test::AIGrowTest {};

// Level 80 satisfies both job thresholds from the start, yet the first step stops at tier 2 and
// the second reaches 3. The third step shows that the top tier is stable.
TEST_F(AIGrowTest, ALevel80PlayerAtJob1ReachesTier2ThenTier3OverTwoSteps) {
    auto& aren = player("Aren", Job::Warrior, 80);
    std::vector<int> jobs;
    for (int step = 0; step < 3; ++step) {
        AIManager::refreshAIData(aren);
        jobs.push_back(aren.jobIndex);
    }
    EXPECT_EQ(jobs, (std::vector<int>{2, 3, 3}));
}

TEST_F(AIGrowTest, AJobChangeOpensAtLevels30And80OneTierPerCall) {
    struct Case {
        std::int64_t level;
        int job;
        int after;
    };
    // The pairs straddle both thresholds: 29 and 30 from job 1, 79 and 80 from job 2. Level 80 at
    // job 1 gives 2 and not 3, since a call moves one tier from the present job, and job 3 stays
    // put even at level 200.
    for (const Case& c : {Case{29, 1, 1}, Case{30, 1, 2}, Case{79, 2, 2}, Case{80, 2, 3}, Case{80, 1, 2}, Case{200, 3, 3}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " job " << c.job);
        auto& bo = player("Bo", Job::Archer, c.level);
        bo.jobIndex = c.job;
        AIManager::tryChangeJob(bo);
        EXPECT_EQ(bo.jobIndex, c.after);
    }
    // A simulated player's level-up runs the same check.
    auto& cy = player("Cy", Job::Wizard, 29);
    // Cy starts one level short, so a single level-up reaches 30 and crosses the threshold. The
    // test makes no AIManager call for Cy, so the new job has to come from inside levelUp.
    LevelManager::levelUp(cy, false);
    EXPECT_EQ(cy.characterLevel, 30);
    EXPECT_EQ(cy.jobIndex, 2);
}

// The skills of the job up to its tier are unlocked for their gold; the ones unlocked before the
// call rise one level for their skill points; the other jobs' and higher tiers' skills stay locked.
TEST_F(AIGrowTest, RefreshSkillUnlocksTheTiersSkillsAndLevelsTheOnesUnlockedBefore) {
    auto& aren = player("Aren", Job::Warrior, 80);
    aren.jobIndex = 2;
    std::vector<SkillType> usable;
    double price = 0.0;
    // The usable skills and their total price are gathered from SkillManager, so the expectations
    // follow the balance tables and not a fixed list of names.
    for (int t = 0; t < static_cast<int>(SkillType::Length); ++t) {
        const auto type = static_cast<SkillType>(t);
        if (!SkillManager::isCanUseSkill(aren, type, false)) continue;
        usable.push_back(type);
        price += SkillManager::getSkillUnlockPrice(type);
    }
    // One skill is unlocked beforehand and at least one more must be left for the call to buy,
    // hence two.
    ASSERT_GE(usable.size(), 2u);
    const SkillType early = usable.front();
    SkillManager::getSkillData(aren, early)->isUnlocked = true;
    // The skill unlocked by hand must not be paid for again. With prices of 100, 200 and 300 and
    // the first already unlocked, the player gets 500 gold, exactly what the other two cost.
    price -= SkillManager::getSkillUnlockPrice(early);
    aren.gold = price;
    // Far more points than one level should cost, so that skill points do not limit the result.
    aren.skillPoint = 1000000;

    AIManager::refreshSkill(aren);
    EXPECT_DOUBLE_EQ(aren.gold, 0.0) << "each new unlock paid its price";
    for (int t = 0; t < static_cast<int>(SkillType::Length); ++t) {
        const auto type = static_cast<SkillType>(t);
        SCOPED_TRACE(record::enumName(type));
        const auto skill = SkillManager::getSkillData(aren, type);
        ASSERT_TRUE(skill);
        // The whole enum is walked, not just the usable skills, so an unlock outside the job or
        // tier fails here too.
        const bool isUsable = std::find(usable.begin(), usable.end(), type) != usable.end();
        EXPECT_EQ(skill->isUnlocked, isUsable);
        // Only the skill unlocked before the call goes from 1 to 2. A skill bought in this call
        // stays at level 1, so levelling must not pick up fresh unlocks.
        EXPECT_EQ(skill->level, type == early ? 2 : 1);
    }
}

TEST_F(AIGrowTest, RefreshSkillShortOfGoldUnlocksNothing) {
    auto& aren = player("Aren", Job::Warrior, 80);
    // The highest tier is set so that a missing unlock is due to the gold and not to the tier.
    aren.jobIndex = 3;
    aren.gold = 0.0;
    AIManager::refreshSkill(aren);
    for (int t = 0; t < static_cast<int>(SkillType::Length); ++t) {
        const auto type = static_cast<SkillType>(t);
        // Skills that cost nothing are left out, because having no gold does not stop them from
        // unlocking.
        if (SkillManager::getSkillUnlockPrice(type) > 0.0) {
            EXPECT_FALSE(SkillManager::getSkillData(aren, type)->isUnlocked) << record::enumName(type);
        }
    }
}

// A collection unlocks with enough booty and hunts and takes the booty it needs; short of either,
// or without an entry (never hunted), nothing changes.
TEST_F(AIGrowTest, ACollectionUnlocksWithEnoughBootyAndHunts) {
    struct Case {
        const char* name;
        Monster monster;
        int booty;
        int hunts;  // -1: no entry
        bool unlocked;
        int bootyLeft;
    };
    // The first row passes with 900 booty and keeps 100, so a Mushroom collection takes 800. The
    // next two rows miss one requirement each, by a single hunt or a single booty, while the other
    // is met. The raid boss has its own smaller requirement: 17 held less 15 taken leaves 2.
    for (const Case& c : {
             Case{"900 booty, 1000 hunts", Monster::Mushroom, 900, 1000, true, 100},
             Case{"999 hunts", Monster::Mushroom, 900, 999, false, 900},
             Case{"799 booty", Monster::Mushroom, 799, 5000, false, 799},
             Case{"no entry", Monster::Mushroom, 900, -1, false, 900},
             Case{"a raid boss at 15 and 20", Monster::KingSlime, 17, 20, true, 2},
         }) {
        SCOPED_TRACE(c.name);
        auto& aren = player("Aren", Job::Warrior, 10);
        const Etc booty = MonsterManager::getMonsterBooty(c.monster);
        give(aren, booty, c.booty);
        // Increasing the collection is what creates the entry here, so the -1 row skips the call
        // altogether; passing 0 would not be the same case.
        if (c.hunts >= 0) MonsterCollectionManager::increaseCollection(aren, c.monster, c.hunts);
        AIManager::refreshAIData(aren);
        const auto entry = MonsterCollectionManager::getMonsterCollectionData(aren, c.monster);
        EXPECT_EQ(entry != nullptr && entry->isUnlocked, c.unlocked);
        // An entry exists exactly when hunts were booked, so the step itself must not create one
        // for a monster never hunted.
        EXPECT_EQ(c.hunts < 0, entry == nullptr);
        EXPECT_EQ(InventoryManager::getEtcItemCount(aren, booty), c.bootyLeft);
    }
}

// Each held soul stone gets one unprotected try; each held tear is used once.
TEST_F(AIGrowTest, HeldSoulStonesAreTriedOnceAndHeldTearsUsedOnce) {
    // The log has to be in place before the step, as the soul stone tries are read from its
    // recorded calls.
    test::StandInCallLogFixture log;
    auto& aren = player("Aren", Job::Warrior, 10);
    give(aren, Etc::SoulStone_Mushroom, 3);
    give(aren, Etc::SoulStone_KingSlime, 1);
    DataManager::RandomData stream;
    ASSERT_TRUE(InventoryManager::obtainConsumableItem(aren, Consumable::KingMushroom_TearOfGoddess, 2, false, true, stream));
    ASSERT_TRUE(InventoryManager::obtainConsumableItem(aren, Consumable::KingSlime_TearOfGoddess, 1, false, true, stream));
    AIManager::refreshAIData(aren);
    std::vector<std::string> tries;
    for (const auto& call : log.calls())
        if (call.starts_with("SoulStoneManager::tryReinforcement(")) tries.push_back(call);
    // Three Mushroom stones still give one line, so the try is per kind held and not per stone.
    // Comparing whole vectors also fixes the order, Mushroom before KingSlime, and the final false
    // is the missing protection.
    EXPECT_EQ(tries, (std::vector<std::string>{"SoulStoneManager::tryReinforcement(Aren, SoulStone_Mushroom, false)",
                                               "SoulStoneManager::tryReinforcement(Aren, SoulStone_KingSlime, false)"}));
    // Two tears held leave one and one leaves none, so a step uses a single tear of a kind however
    // many there are.
    EXPECT_EQ(InventoryManager::getConsumableItemCount(aren, Consumable::KingMushroom_TearOfGoddess), 1);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(aren, Consumable::KingSlime_TearOfGoddess), 0);
}

// A dungeon or a tower floor is cleared when the level is at least the row's normal monster level
// plus a margin drawn on a new stream (8..18 and 12..24), and from the mode's entry level (20, 30)
// on; one level less clears nothing.
TEST_F(AIGrowTest, DungeonAndTowerClearsTakeTheirRowsLevelPlusTheDrawnMargin) {
    const std::uint32_t word = 12345u;
    // Every new stream now starts from the same word. The margins drawn below therefore equal the
    // ones the step draws on its own new streams, provided the ranges match.
    DataManager::RandomData::setSeedSource([word] { return word; });
    // The upper bound is exclusive: 8 and 19 give 8..18, and 12 and 25 give 12..24.
    const int dungeonMargin = static_cast<int>(DataManager::RandomData().getRandomValue(8, 19));
    const int towerMargin = static_cast<int>(DataManager::RandomData().getRandomValue(12, 25));
    const auto dungeon = BalanceManager::getDungeonData(World::Rirozu, 2);
    const auto floor = BalanceManager::getChalangeTopData(1);
    ASSERT_TRUE(dungeon && floor);
    // The entry level wins when the row is low. A row at level 5 with a margin of 9 would need 14,
    // which is raised to 20.
    const std::int64_t dungeonLevel = std::max<std::int64_t>(dungeon->normalMonsterLevel + dungeonMargin, 20);
    const std::int64_t towerLevel = std::max<std::int64_t>(floor->normalMonsterLevel + towerMargin, 30);

    struct Case {
        std::int64_t level;
        bool dungeon;
        bool tower;
    };
    // Each gate is tried at its own level and one below. Which of the two lies higher depends on
    // the tables and the drawn margins, so the other gate's result is computed by comparison.
    // Level 19 is under both entry levels.
    for (const Case& c : {Case{dungeonLevel, true, dungeonLevel >= towerLevel}, Case{dungeonLevel - 1, false, dungeonLevel - 1 >= towerLevel},
                          Case{towerLevel, towerLevel >= dungeonLevel, true}, Case{towerLevel - 1, towerLevel - 1 >= dungeonLevel, false},
                          Case{19, false, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        test::StandInCallLogFixture log;
        auto& aren = player("Aren", Job::Warrior, c.level);
        aren.jobIndex = 3;
        (*aren.dungeonData)[World::Rirozu]->front()->isClear = true;
        // Rirozu 1 was marked as cleared just above, which makes Rirozu 2 the step's target. It
        // sits at index 1 because dungeon numbers start at 1.
        AIManager::refreshAIData(aren);
        EXPECT_EQ((*aren.dungeonData)[World::Rirozu]->at(1)->isClear, c.dungeon) << "Rirozu 2 cleared";
        // The tower's clear is real: floor 1 is booked on the record and its gold paid.
        const auto towerFloor = ChalangeTopManager::getChalangeTopData(aren, 1);
        // The entry may be missing when the floor was not cleared, so null counts as not cleared.
        EXPECT_EQ(towerFloor != nullptr && towerFloor->isClear, c.tower);
        EXPECT_EQ(ChalangeTopManager::getTargetChalangeTopFloor(aren) == 2, c.tower);
    }
}

TEST_F(AIGrowTest, TheClearTargetsAreTheFirstUnclearedDungeonAndTheFloorAboveTheClearedOnes) {
    auto& aren = player("Aren", Job::Warrior, 50);
    // With a fresh record the target is the first dungeon of the first world.
    EXPECT_EQ(DungeonManager::getCurrentClearTargetDungeonData(aren), (*aren.dungeonData)[World::Rirozu]->front());
    for (const auto& [world, list] : *aren.dungeonData)
        for (const auto& d : *list) d->isClear = !(world == World::Trabian && d->dungeonIndex == 4);
    // Everything but Trabian 4 is cleared, so the search has to pass over whole worlds to find it.
    // Dungeon index 4 is position 3 in the list.
    EXPECT_EQ(DungeonManager::getCurrentClearTargetDungeonData(aren), (*aren.dungeonData)[World::Trabian]->at(3));
    (*aren.dungeonData)[World::Trabian]->at(3)->isClear = true;
    EXPECT_EQ(DungeonManager::getCurrentClearTargetDungeonData(aren), (*aren.dungeonData)[World::Cruzna]->back()) << "all cleared: the last";

    // Fills the record with one entry per floor, which the size check and the direct access to
    // floors 1 and 2 below rely on.
    ChalangeTopManager::refreshChalangeTopData(aren);
    const int top = ChalangeTopManager::topMaxFloor();
    // Floor 3 must exist, or clearing two floors would already hit the upper limit tested further
    // down.
    ASSERT_GT(top, 2);
    EXPECT_EQ(static_cast<int>(aren.chalangeTopData->size()), top);
    EXPECT_EQ(ChalangeTopManager::getTargetChalangeTopFloor(aren), 1);
    ChalangeTopManager::getChalangeTopData(aren, 1)->isClear = true;
    ChalangeTopManager::getChalangeTopData(aren, 2)->isClear = true;
    EXPECT_EQ(ChalangeTopManager::getTargetChalangeTopFloor(aren), 3);
    for (const auto& [floor, entry] : *aren.chalangeTopData) entry->isClear = true;
    // With all floors cleared the target stays at the top floor and does not become top + 1, for
    // which there is no entry.
    EXPECT_EQ(ChalangeTopManager::getTargetChalangeTopFloor(aren), top);
    EXPECT_EQ(ChalangeTopManager::getChalangeTopData(aren, top + 1), nullptr);
}

// While its unit is on the field a step records its fighting power for the field it was made for;
// off the field nothing is written.
TEST_F(AIGrowTest, ASpawnedPlayerRecordsItsFieldsFightingPower) {
    auto& aren = player("Aren", Job::Warrior, 10);
    // A reference to the game data's own pointer, so a map created later, by the step or by this
    // test, is seen through it.
    auto& powers = DataManager::currentGameData->maxNPCFighitingPowerData;
    AIManager::refreshAIData(aren);
    // No unit stands on the field yet. Either no map was created or it has no entry for this
    // field; both count as nothing written.
    EXPECT_TRUE(powers == nullptr || powers->find(Field::Field1_3) == powers->end());

    auto& unit = scene().createObject("Aren").addComponent<CharacterObject>();
    // The unit has to share the very record that AIManager grows, so it is taken from there and
    // not copied.
    unit.currentCharacterData = AIManager::getAIPlayerData("Aren");
    unit.currentStat = std::make_shared<UnitManager::StatData>();
    unit.currentStat->setValue(StatManager::StatType::PhysicalDamage, 120.0);
    unit.currentStat->setValue(StatManager::StatType::BaseHp, 900.0);
    test::listOnField(scene(), unit);
    // The map may not exist yet. The planted 1.0e9 is far above what these stats are expected to
    // give, so a step that kept the maximum would fail.
    if (powers == nullptr) powers = std::make_shared<record::OrderedMap<Field, double>>();
    (*powers)[Field::Field1_3] = 1.0e9;
    AIManager::refreshAIData(aren);
    ASSERT_TRUE(powers);
    const double expected = UnitManager::getCalculatedFightingPower(unit.currentStat, false);
    EXPECT_GT(expected, 0.0);
    EXPECT_DOUBLE_EQ((*powers)[Field::Field1_3], expected) << "replacing a higher one";
    // One entry means the step wrote to the player's own field and no other.
    EXPECT_EQ(powers->size(), 1u);
}

// With every item operation refusing, a rich player's equipment lists, worn slots, gold and
// scrolls are as before the step, while its job, collection, soul stone, tears and clears go on.
TEST_F(AIGrowTest, AStepWhoseItemServicesAllRefuseLeavesTheEquipmentAsItWas) {
    test::ScopedItemServicesFake items;
    // Must be set before the step, since the refusals are what keeps the equipment unchanged.
    items->refuseAll = true;
    auto& aren = player("Aren", Job::Warrior, 80);
    stockEquipment(aren);
    // Gold, scrolls and stones are plentiful, so an unchanged item comes from the refusal and not
    // from a lack of means.
    aren.gold = 1.0e7;
    give(aren, Etc::WeaponReinforcementScroll, 500);
    give(aren, Etc::ArmorReinforcementScroll, 500);
    give(aren, Etc::EquipmentAmplificationStone, 5);
    give(aren, Etc::Booty_Mushroom, 900);
    MonsterCollectionManager::increaseCollection(aren, Monster::Mushroom, 1000);
    give(aren, Etc::SoulStone_Mushroom, 1);
    DataManager::RandomData stream;
    ASSERT_TRUE(InventoryManager::obtainConsumableItem(aren, Consumable::SteelMammoth_TearOfGoddess, 1, false, true, stream));
    seedNewStreamsWhere([](double draw) { return draw <= 20.0; });  // every chance draw passes
    // The dungeon it clears pays nothing here, so that the gold shows what the refusals left.
    BalanceManager::getDungeonData(World::Rirozu, 1)->currentFirstClearRewardDataList()->clear();

    // Taken after all stocking and directly before the step, so a difference can only come from
    // the step.
    const auto before = copyOf(aren);
    AIManager::refreshAIData(aren);
    expectSameEquipment(aren, *before);
    // Nothing was spent; the tower floor cleared on the way paid its gold.
    const auto towerGold = BalanceManager::getItemRewardData("TOWER_1_GOLD");
    ASSERT_NE(towerGold, nullptr);
    // The tower floor is the one source of gold left: the drop gold at the reward row's target
    // level times its value, added to the starting amount.
    EXPECT_DOUBLE_EQ(aren.gold, before->gold + MonsterManager::getMonsterDropGold(towerGold->targetLevel, false) * towerGold->rewardValue);
    EXPECT_EQ(InventoryManager::getEtcItemCount(aren, Etc::WeaponReinforcementScroll), 500);
    EXPECT_EQ(InventoryManager::getEtcItemCount(aren, Etc::EquipmentAmplificationStone), 5);
    // Unchanged equipment would also result from a step that tried nothing. These checks show that
    // the services were really asked and refused.
    EXPECT_FALSE(items->callsOf("InventoryManager::sellInventoryItem").empty()) << "sales were tried";
    for (const char* tried : {"InventoryManager::levelUpEquipment", "InventoryManager::promotionEquipment",
                              "InventoryManager::reinforcementEquipment", "EquipmentAmplificationManager::tryAmplification",
                              "ArmorManager::equipArmor", "AccessoryManager::equipAccessory"})
        EXPECT_FALSE(items->callsOf(tried).empty()) << tried;

    // From here on come the parts that must go on despite the refusals. Level 80 at job 1 gives
    // tier 2, as one step raises one tier.
    EXPECT_EQ(aren.jobIndex, 2);
    EXPECT_TRUE(MonsterCollectionManager::getMonsterCollectionData(aren, Monster::Mushroom)->isUnlocked);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(aren, Consumable::SteelMammoth_TearOfGoddess), 0);
    EXPECT_EQ(items->callsOf("SoulStoneManager::tryReinforcement").size(), 1u);
    EXPECT_TRUE((*aren.dungeonData)[World::Rirozu]->front()->isClear) << "Rirozu 1 cleared";
    EXPECT_EQ(ChalangeTopManager::getTargetChalangeTopFloor(aren), 2) << "one tower floor cleared";
}

// An error inside one player's step is logged and swallowed by the rolling save: what the step did
// before stays, the index moves on and the next player grows.
TEST_F(AIGrowTest, AFaultInOneStepStopsOnlyThatStep) {
    // The fault is placed at the sale, which lies after the job change in the step. That makes it
    // possible to tell kept work from work not reached.
    test::ScopedItemServicesFake items;
    items->throwOnSale = true;
    auto& aren = player("Aren", Job::Warrior, 80);
    auto& bo = player("Bo", Job::Archer, 30);
    stockEquipment(aren);
    // One call handles one player: first Aren, whose sale throws, then Bo. The call still returns
    // true after the fault.
    ASSERT_TRUE(rollingSaveStep());
    EXPECT_EQ(aren.jobIndex, 2) << "the job changed before the fault";
    // One recorded sale shows that the step ended at the throw and did not go on to the next item.
    EXPECT_EQ(items->callsOf("InventoryManager::sellInventoryItem").size(), 1u);
    EXPECT_EQ(DataManager::currentGameData->lastSavedAIPlayerIndex, 1);
    ASSERT_TRUE(rollingSaveStep());
    // Bo is exactly at level 30, so the change to tier 2 proves that its step ran after Aren's
    // failed.
    EXPECT_EQ(bo.jobIndex, 2);
    EXPECT_EQ(DataManager::currentGameData->lastSavedAIPlayerIndex, 2);
}

}  // namespace
