/*
 * Checks how DataManager migrates and repairs a loaded save. The tests put odd, old or partial
 * values into the current account and its characters, run the versioned migration (initGameData),
 * one of its resets, or the repairs (refreshMyData for the account, refreshCharacterData for one
 * character), and read the same objects back. All of them share the static current account and a
 * static ShopManager flag, so these are reset around each test. A character counts as the player's
 * own only when the record itself sits in the account's character list; other records are repaired
 * as simulated players, under different rules.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "items/inventory_manager.h"
#include "items/shop_manager.h"
#include "modes/boss_raid_manager.h"
#include "modes/tutorial_manager.h"
#include "monsters/monster_manager.h"
#include "skills/skill_manager.h"
#include "world/field_manager.h"
#include "world/world_manager.h"

namespace {

using DM = DataManager;
using Consumable = InventoryManager::InventoryConsumableItemType;
using Etc = InventoryManager::InventoryEtcItemType;
using Monster = MonsterManager::MonsterType;
using Slot = InventoryManager::InventorySlotType;
using World = WorldManager::WorldType;

class SaveMigrationsTest : public ::testing::Test {
protected:
    // The tests use data() straight away, so the reset has to leave a current account in place.
    void SetUp() override { engine::StaticReset::resetAll(); }
    // The shop flag is static and a migration can raise it, so it is lowered by name here; left
    // raised, it would carry into whichever test runs next.
    void TearDown() override {
        ShopManager::isReservedResetLimitedBuyCount = false;
        engine::StaticReset::resetAll();
    }

    // Looks the account up on every call and does not check for null. Take a new reference after a
    // resetAll instead of keeping one from before it.
    DM::GameData& data() { return *DM::currentGameData; }

    // Creates a Warrior and stores it in the account's character list, which is what makes it an
    // own character. The list and the caller share one object, so a test sees repairs through the
    // pointer it already holds. Reusing a key replaces the earlier character.
    std::shared_ptr<DM::CharacterData> addOwn(int key) {
        auto c = std::make_shared<DM::CharacterData>(CharacterManager::CharacterType::Warrior, "C" + std::to_string(key));
        (*data().characterDataList)[key] = c;
        return c;
    }

    // Fills worlds 0 to 4 with dungeons 1 to 11 each, replacing any lists already there. Dungeons
    // 1 to 3 are cleared in every world, giving 5 * 3 = 15 clears. With lastCruznaCleared all of
    // world 4 is cleared, not just its dungeon 11, giving 4 * 3 + 11 = 23. The character's
    // dungeonData map must not be null.
    static void setDungeons(DM::CharacterData& c, bool lastCruznaCleared) {
        for (int w = 0; w < 5; ++w) {
            auto list = DM::CharacterData::newList<DM::DungeonData>();
            for (int d = 1; d <= 11; ++d) {
                auto dungeon = std::make_shared<DM::DungeonData>();
                dungeon->worldType = static_cast<World>(w);
                dungeon->dungeonIndex = d;
                dungeon->isClear = d <= 3 || (lastCruznaCleared && w == 4);
                list->push_back(dungeon);
            }
            (*c.dungeonData)[static_cast<World>(w)] = list;
        }
    }

    // Adds each isClear flag as 0 or 1 over all worlds. An empty list adds nothing, but a null map
    // or a null list would be dereferenced, so a test that nulls dungeonData must not count that
    // character afterwards.
    static int clearedDungeons(const DM::CharacterData& c) {
        int n = 0;
        for (const auto& [world, list] : *c.dungeonData)
            for (const auto& d : *list) n += d->isClear;
        return n;
    }

    // Builds a KingSlime entry with the two counters set separately, so a test can tell which of
    // them a migration or repair read or wrote.
    static std::shared_ptr<DM::BossRaidData> raid(int realClearCount, int clearCount) {
        auto r = std::make_shared<DM::BossRaidData>();
        r->bossType = Monster::KingSlime;
        r->realClearCount = realClearCount;
        r->clearCount = clearCount;
        return r;
    }
};

// Loads one prepared save at each version and checks which steps left their mark. The steps are
// cumulative: an older save runs its own step and every later one, and each ends at version 8.
TEST_F(SaveMigrationsTest, EachVersionRunsItsSteps) {
    struct Case {
        int version;
        // One flag per step, true when a save of that version still needs it. Once a flag turns
        // false it stays false in later rows. The last versions to get each step are 1 for fever,
        // 3 for reserved, 2 for the tear division, 4 for dungeons, 5 for slots, 6 for the raw copy
        // and 7 for the raid reset. A new migration needs a new column, a new row and a higher
        // final version.
        bool feverForced, reserved, tearDivided, dungeonsWiped, slotsAdded, rawCopied, raidsReset;
    };
    for (const Case v : {Case{INT_MIN, true, true, true, true, true, true, true},
                         Case{1, true, true, true, true, true, true, true},
                         Case{2, false, true, true, true, true, true, true},
                         Case{3, false, true, false, true, true, true, true},
                         Case{4, false, false, false, true, true, true, true},
                         Case{5, false, false, false, false, true, true, true},
                         Case{6, false, false, false, false, false, true, true},
                         Case{7, false, false, false, false, false, false, true},
                         Case{8, false, false, false, false, false, false, false}}) {
        SCOPED_TRACE(v.version);
        // SetUp runs once for the whole test, not once per row, so each row needs its own reset to
        // keep the previous row's migrated account and raised shop flag out.
        engine::StaticReset::resetAll();
        ShopManager::isReservedResetLimitedBuyCount = false;
        data().dataVersion = v.version;
        // The starting values are the opposite of what the steps write, so a step that did not run
        // shows up as an unchanged value.
        data().isFeverEffectOn = false;
        data().isDamageTextPrintByUnit = true;
        auto c = addOwn(0);
        // Chosen to divide evenly: the step divides by 14.7215, and 147.215 / 14.7215 = 10.
        c->totalTearOfGoddessValue = 147.215;
        c->isIgnoreAttackedMonster = false;
        // Nobody has cleared the last dungeon, so the dungeon step has no reason to spare the
        // clears and all 15 go.
        setDungeons(*c, false);
        auto skin = std::make_shared<DM::CharacterSkinData>();
        skin->isEquipped = true;
        c->characterSkinDataList->push_back(skin);
        c->totalBossRaidDataList = DM::CharacterData::newList<DM::BossRaidData>();
        // Counters of 1 and 9 keep the outcomes apart: realClearCount reads 1 if untouched, 9 if
        // copied from clearCount and 0 if reset.
        c->totalBossRaidDataList->push_back(raid(1, 9));

        DM::initGameData();

        EXPECT_EQ(data().dataVersion, 8);
        EXPECT_EQ(data().isFeverEffectOn, v.feverForced);
        EXPECT_EQ(ShopManager::isReservedResetLimitedBuyCount, v.reserved);
        // Compared with a tolerance because the division is done in floating point.
        EXPECT_NEAR(c->totalTearOfGoddessValue, v.tearDivided ? 10.0 : 147.215, 1e-9);
        EXPECT_EQ(clearedDungeons(*c), v.dungeonsWiped ? 0 : 15);
        // The step adds 15 places to the starting 65. The same step also turns on
        // isIgnoreAttackedMonster, marks the equipped skin as isEquippedJustSkin and turns off
        // isDamageTextPrintByUnit, which is why one flag drives all four checks.
        EXPECT_EQ(c->inventorySlotCount, v.slotsAdded ? 80 : 65);
        EXPECT_EQ(c->isIgnoreAttackedMonster, v.slotsAdded);
        EXPECT_EQ(skin->isEquippedJustSkin, v.slotsAdded);
        EXPECT_EQ(data().isDamageTextPrintByUnit, !v.slotsAdded);
        const auto& r = *c->totalBossRaidDataList->front();
        EXPECT_EQ(r.realClearCount, v.raidsReset ? 0 : (v.rawCopied ? 9 : 1));
        EXPECT_EQ(r.clearCount, v.raidsReset ? 0 : 9);
        // The vault is created whatever the version.
        ASSERT_TRUE(data().safeData);
        EXPECT_EQ(data().safeCount, 6);
    }
}

// The oldest version runs every step, so each step that walks the characters has to cope with a
// null list.
TEST_F(SaveMigrationsTest, MigrationToleratesAbsentCollectionsAndKeepsANewerVersion) {
    data().dataVersion = INT_MIN;
    data().characterDataList = nullptr;
    // With a vault already present, its count of 9 must survive; a save without one gets a new
    // vault with 6 places, as the version table shows.
    data().safeData = DM::CharacterData::newList<DM::SafeData>();
    data().safeCount = 9;
    DM::initGameData();
    EXPECT_EQ(data().dataVersion, 8);
    EXPECT_EQ(data().safeCount, 9);

    // A version above the current 8 is left as it is, not lowered to 8.
    data().dataVersion = 11;
    DM::initGameData();
    EXPECT_EQ(data().dataVersion, 11);
}

// One character's clear of the last dungeon protects the whole account: a keeps its 15 clears
// although only b reached dungeon 11 of Cruzna. The reset also records that clear in
// maxDungeonClearData.
TEST_F(SaveMigrationsTest, DungeonResetKeepsClearsWhenSomeoneClearedTheLastDungeon) {
    auto a = addOwn(0);
    auto b = addOwn(1);
    setDungeons(*a, false);
    setDungeons(*b, true);
    DM::resetDungeon();
    ASSERT_TRUE(data().maxDungeonClearData);
    EXPECT_EQ(data().maxDungeonClearData->worldType, World::Cruzna);
    EXPECT_EQ(data().maxDungeonClearData->index, 11);
    EXPECT_EQ(clearedDungeons(*a), 15);
    EXPECT_EQ(clearedDungeons(*b), 4 * 3 + 11);

    (*b->dungeonData)[World::Cruzna]->back()->isClear = false;
    // The second pass has no last-dungeon clear left to find. It also meets an empty world list on
    // b and a null map on a, and must get past both.
    b->dungeonData->at(World::Cruzna)->clear();
    a->dungeonData = nullptr;
    DM::resetDungeon();
    EXPECT_EQ(clearedDungeons(*b), 0);
    // The record made by the first pass stays at 11 even though the clears behind it are gone.
    EXPECT_EQ(data().maxDungeonClearData->index, 11);
}

// Floor 55 decides the outcome. With it cleared by b, every character keeps its floors and the
// account's maximum is set to 60, not to the 55 floors really cleared. Without it, all floors are
// wiped.
TEST_F(SaveMigrationsTest, TowerResetKeepsFloorsOfA55FloorCharacter) {
    auto a = addOwn(0);
    auto b = addOwn(1);
    for (int floor = 1; floor <= 60; ++floor) {
        auto top = std::make_shared<DM::ChalangeTopData>();
        top->floor = floor;
        top->isClear = floor <= 55;
        (*b->chalangeTopData)[floor] = top;
        // Copies the floor instead of sharing b's object, so that wiping one character's floor
        // cannot show up on the other.
        if (floor <= 10) (*a->chalangeTopData)[floor] = std::make_shared<DM::ChalangeTopData>(*top);
    }
    DM::resetChalangeTop();
    EXPECT_EQ(data().maxChalangeTopClearIndex, 60);
    EXPECT_TRUE(a->chalangeTopData->at(1)->isClear);

    // Leaves 54 as b's highest cleared floor, one short of what protects the account.
    b->chalangeTopData->at(55)->isClear = false;
    // The first reset left 60 here. Zeroing it lets the check below prove that the second reset
    // does not raise it.
    data().maxChalangeTopClearIndex = 0;
    DM::resetChalangeTop();
    EXPECT_EQ(data().maxChalangeTopClearIndex, 0);
    for (const auto& c : {a, b})
        for (const auto& [floor, top] : *c->chalangeTopData) EXPECT_FALSE(top->isClear);
}

// The repair adds missing keys and keeps existing entries: reward key 10 stays true while the
// three added keys, 500 among them, start false. Whole maps that are missing are created.
TEST_F(SaveMigrationsTest, AccountRepairCreatesMissingMapsAndKeys) {
    data().bossRaidRankingRewardReceivedData = std::make_shared<record::OrderedMap<int, bool>>();
    (*data().bossRaidRankingRewardReceivedData)[10] = true;
    data().tutorialCompleteData = std::make_shared<record::OrderedMap<TutorialManager::TutorialType, bool>>();
    (*data().tutorialCompleteData)[static_cast<TutorialManager::TutorialType>(3)] = true;
    // Below the range, so it comes back as the lowest level, 1.
    data().teleportLevel = -2;
    DM::refreshMyData();
    // Stops the test here if a map is missing, since the checks below dereference the account's
    // tables.
    ASSERT_TRUE(data().characterSkinMixRandomData && data().bossRaidMyRankingData && data().totalMedalList &&
                data().maxNPCFighitingPowerData);
    const auto& rewards = *data().bossRaidRankingRewardReceivedData;
    EXPECT_EQ(rewards.size(), 4u);
    EXPECT_TRUE(rewards.at(10));
    EXPECT_FALSE(rewards.at(500));
    const auto& best = *data().bossRaidMaxRankingDifficultyData;
    EXPECT_EQ(best.size(), 5u);
    for (auto boss : {Monster::KingMushroom, Monster::SteelMammoth, Monster::KingScorpion, Monster::KingHermitCrab, Monster::KingSlime})
        EXPECT_EQ(best.at(boss), 0);
    EXPECT_EQ(data().teleportLevel, 1);
    // One entry was there before, so 26 are added and entry 3 keeps its true.
    EXPECT_EQ(data().tutorialCompleteData->size(), 27u);
    EXPECT_TRUE(data().tutorialCompleteData->at(static_cast<TutorialManager::TutorialType>(3)));
}

// The twin is a field-for-field copy that even claims to be the player's, but it is a different
// object from the one in the character list. The repair works ownership out again from the list
// and overwrites the stored flags in both directions.
TEST_F(SaveMigrationsTest, OwnershipIsDecidedByIdentity) {
    auto own = addOwn(0);
    auto twin = std::make_shared<DM::CharacterData>(*own);
    twin->isMine = true;
    twin->isOtherUser = true;
    DM::refreshCharacterData(*own);
    DM::refreshCharacterData(*twin);
    EXPECT_TRUE(own->isMine);
    EXPECT_FALSE(twin->isMine);
    EXPECT_FALSE(twin->isOtherUser);
}

// Some values are pulled to the nearest bound, such as gold from 5e9 to 1e8, hpProgress from 3 to
// 10 and pet level from 250 to 200. Others, which have no meaningful nearest value, go back to a
// default.
TEST_F(SaveMigrationsTest, CharacterRepairClampsAndResetsValues) {
    auto own = addOwn(0);
    own->gold = 5e9;
    own->hpProgress = 3;
    own->manaProgress = 250;
    // A Megaphone is no HP potion and Pizza is no mana potion, so each slot falls back to its
    // starter potion.
    own->currentHPPotionType = Consumable::Megaphone;
    own->currentManaPotionType = Consumable::Pizza;
    own->currentSelectedSkillDexIndex = 3;
    // The best field may not lag behind the current one, so it is raised to field 7.
    own->bestHighFieldType = FieldManager::FieldType::World_1;
    own->currentFieldType = static_cast<FieldManager::FieldType>(7);
    auto pet = std::make_shared<DM::PetData>();
    pet->petType = Monster::Crab;
    pet->level = 250;
    own->petDataList->push_back(pet);
    // Only a Crab is owned, so the equipped Seal is taken off.
    own->equippedPetType = Monster::Seal;
    // An account level of 0 is filled from the character: its 44 is capped to 30 and its 0.5 of
    // experience comes along.
    data().autoLevel = 0;
    own->autoLevel = 44;
    own->autoLevelExp = 0.5;
    DM::refreshCharacterData(*own);
    EXPECT_EQ(own->gold, 100000000.0);
    EXPECT_EQ(own->hpProgress, 10.0);
    EXPECT_EQ(own->manaProgress, 100.0);
    EXPECT_EQ(own->currentHPPotionType, Consumable::StarterHPPotion);
    EXPECT_EQ(own->currentManaPotionType, Consumable::StarterMPPotion);
    EXPECT_EQ(own->currentSelectedSkillDexIndex, 1);
    EXPECT_EQ(static_cast<int>(own->bestHighFieldType), 7);
    EXPECT_EQ(pet->level, 200);
    EXPECT_EQ(own->equippedPetType, Monster::None);
    EXPECT_EQ(data().autoLevel, 30);
    EXPECT_EQ(data().autoLevelExp, 0.5);
    // The record's own level, kept beside the account's, is held in the same range.
    EXPECT_EQ(own->autoLevel, 30);

    // An index out of range goes to 1, not to the nearest bound: the 3 above became 1 although 2
    // is valid.
    for (int index : {0, 2}) {
        own->currentSelectedSkillDexIndex = index;
        DM::refreshCharacterData(*own);
        EXPECT_EQ(own->currentSelectedSkillDexIndex, index == 2 ? 2 : 1);
    }
}

// One field of a loaded record set to a value, and what the repairs leave there.
struct RangeCase {
    std::string what;
    std::function<void()> set;
    std::function<std::int64_t()> get;
    std::int64_t expected;
};

// Both lambdas hold a reference to the field, so its owner must outlive the case and the repairs
// must change it in place. T is deduced from the field and the value together, so their types must
// match exactly; that is why the 64-bit slots are given std::int64_t{99} instead of 99. The getter
// widens to 64 bits so that int and tick fields fit one table.
template <class T>
RangeCase rangeCase(std::string what, T& field, T value, std::int64_t expected) {
    return {std::move(what), [&field, value] { field = value; }, [&field] { return static_cast<std::int64_t>(field); }, expected};
}

// Values no play path produces come back into their ranges on every load: levels and grades to their
// caps, place counts between their start and a bound no purchase reaches, a day that is no day of the
// year to none, time stamps into the calendar, worn slots that name no item of their family to empty.
TEST_F(SaveMigrationsTest, ValuesNoPlayPathProducesAreBroughtIntoRange) {
    auto own = addOwn(0);
    // The three items have different indices in different families, so a slot can name an item
    // that exists but belongs elsewhere: 11 is valid for the weapon slot and becomes -1 in the
    // helmet slot.
    auto sword = std::make_shared<DM::WeaponInventoryData>();
    sword->itemIndex = 11;
    own->weaponInventoryData->push_back(sword);
    auto helmet = std::make_shared<DM::ArmorInventoryData>();
    helmet->itemIndex = 12;
    own->armorInventoryData->push_back(helmet);
    auto ring = std::make_shared<DM::AccessoryInventoryData>();
    ring->itemIndex = 13;
    own->accessoryInventoryData->push_back(ring);
    constexpr std::int64_t kLow = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kLastTick = engine::DateTime::MaxTicks;
    DM::GameData& a = data();
    DM::CharacterData& c = *own;
    // The rows run in order on the same account and character without a reset between them, so a
    // row starts from what earlier rows left. Rows holding a value already in range, such as 17,
    // 42 or 70, check that the repair leaves good values alone.
    const RangeCase cases[] = {
        rangeCase("teleportLevel at INT_MAX", a.teleportLevel, INT_MAX, 30),
        rangeCase("teleportLevel at 17", a.teleportLevel, 17, 17),
        rangeCase("safeCount at INT_MAX", a.safeCount, INT_MAX, 1'000'000),
        rangeCase("safeCount at INT_MIN", a.safeCount, INT_MIN, 6),
        rangeCase("safeCount at 42", a.safeCount, 42, 42),
        rangeCase("totalFriendCount at INT_MAX", a.totalFriendCount, INT_MAX, 1'000'000),
        rangeCase("totalFriendCount at -1", a.totalFriendCount, -1, 20),
        rangeCase("lastSaveTime at the highest", a.lastSaveTime, kHigh, kLastTick),
        rangeCase("lastCloudSavedTime at the lowest", a.lastCloudSavedTime, kLow, 0),
        rangeCase("freeGoldTargetTimeTicks at the highest", a.freeGoldTargetTimeTicks, kHigh, kLastTick),
        rangeCase("freeDiamondTargetTimeTicks at the lowest", a.freeDiamondTargetTimeTicks, kLow, 0),
        rangeCase("targetOtherUserBossPartyJoinTime at the highest", a.targetOtherUserBossPartyJoinTime, kHigh, kLastTick),
        rangeCase("inventorySlotCount at INT_MAX", c.inventorySlotCount, INT_MAX, 1'000'000),
        rangeCase("inventorySlotCount at INT_MIN", c.inventorySlotCount, INT_MIN, 65),
        rangeCase("inventorySlotCount at 70", c.inventorySlotCount, 70, 70),
        rangeCase("jobIndex at INT_MAX", c.jobIndex, INT_MAX, 3),
        rangeCase("jobIndex at 0", c.jobIndex, 0, 1),
        rangeCase("jobIndex at 2", c.jobIndex, 2, 2),
        rangeCase("an own record's autoLevel at INT_MAX", c.autoLevel, INT_MAX, 30),
        rangeCase("dailyQuestDayOfYear at INT_MAX", c.dailyQuestDayOfYear, INT_MAX, -1),
        rangeCase("dailyQuestDayOfYear at 0", c.dailyQuestDayOfYear, 0, -1),
        rangeCase("dailyQuestDayOfYear at 366", c.dailyQuestDayOfYear, 366, 366),
        rangeCase("an item stamp at the lowest", sword->acquiredTime, kLow, 0),
        rangeCase("an item stamp at the highest", ring->acquiredTime, kHigh, kLastTick),
        rangeCase("the weapon slot naming no item", c.equippedWeaponDataIndex, std::int64_t{99}, -1),
        rangeCase("the weapon slot naming the sword", c.equippedWeaponDataIndex, std::int64_t{11}, 11),
        rangeCase("the helmet slot naming the sword", c.equippedHelmetDataIndex, std::int64_t{11}, -1),
        rangeCase("the helmet slot naming the helmet", c.equippedHelmetDataIndex, std::int64_t{12}, 12),
        rangeCase("a ring slot at the highest", c.equippedRingData2Index, kHigh, -1),
        rangeCase("a ring slot naming the ring", c.equippedRingData2Index, std::int64_t{13}, 13),
    };
    for (const RangeCase& r : cases) {
        SCOPED_TRACE(r.what);
        r.set();
        // The table mixes account and character fields, so both repairs run for every row.
        DM::refreshMyData();
        DM::refreshCharacterData(c);
        EXPECT_EQ(r.get(), r.expected);
    }
}

// NaN compares false with every number, so a range check alone may let it through. Infinite gold
// becomes 0, not the cap of 1e8 that a finite 5e9 gets, so the test for finite values has to come
// before the clamping. In the same way a NaN hpProgress returns to 100, not to its lower bound of
// 10.
TEST_F(SaveMigrationsTest, NonFiniteNumbersGoBackToTheirDefaults) {
    auto own = addOwn(0);
    own->hpProgress = std::numeric_limits<double>::quiet_NaN();
    own->gold = std::numeric_limits<double>::infinity();
    own->exp = -std::numeric_limits<double>::infinity();
    own->autoUseHPPotionAmount = std::numeric_limits<double>::quiet_NaN();
    own->currentPosition.x = std::numeric_limits<float>::quiet_NaN();
    auto sword = std::make_shared<DM::WeaponInventoryData>();
    sword->currentExp = std::numeric_limits<double>::quiet_NaN();
    own->weaponInventoryData->push_back(sword);
    data().safeGold = std::numeric_limits<double>::quiet_NaN();
    DM::refreshMyData();
    DM::refreshCharacterData(*own);
    EXPECT_EQ(own->hpProgress, 100.0);
    EXPECT_EQ(own->gold, 0.0);
    EXPECT_EQ(own->exp, 0.0);
    EXPECT_EQ(own->autoUseHPPotionAmount, 0.7);
    EXPECT_EQ(own->currentPosition.x, 0.0f);
    EXPECT_EQ(sword->currentExp, 0.0);
    EXPECT_EQ(data().safeGold, 0.0);
}

// A map of one entry is replaced whole, so its false for Weapon is lost and all three slots become
// true. A map of three entries is kept with its settings.
TEST_F(SaveMigrationsTest, AutoSellMapsWithTwoEntriesOrFewerAreReplaced) {
    auto own = addOwn(0);
    own->autoSellSlotStateForCGrade = std::make_shared<record::OrderedMap<Slot, bool>>();
    (*own->autoSellSlotStateForCGrade)[Slot::Weapon] = false;
    own->autoSellSlotStateForBGrade = std::make_shared<record::OrderedMap<Slot, bool>>();
    (*own->autoSellSlotStateForBGrade)[Slot::Accessory] = false;
    (*own->autoSellSlotStateForBGrade)[Slot::Weapon] = false;
    (*own->autoSellSlotStateForBGrade)[Slot::Armor] = true;
    // Holds the original map so the check below can compare pointers, which proves the map was not
    // swapped for an equal one.
    const auto kept = own->autoSellSlotStateForBGrade;
    DM::refreshCharacterData(*own);
    // Copied into a vector so that the order of the entries is checked along with their values.
    std::vector<std::pair<Slot, bool>> c(own->autoSellSlotStateForCGrade->begin(), own->autoSellSlotStateForCGrade->end());
    EXPECT_EQ(c, (std::vector<std::pair<Slot, bool>>{{Slot::Weapon, true}, {Slot::Armor, true}, {Slot::Accessory, true}}));
    EXPECT_EQ(own->autoSellSlotStateForBGrade, kept);
    EXPECT_FALSE(kept->at(Slot::Weapon));
}

TEST_F(SaveMigrationsTest, SkillRepairFillsEveryMissingTypeAndKeepsExistingOnes) {
    auto own = addOwn(0);
    own->skillDataList = std::make_shared<record::OrderedMap<SkillManager::SkillType, std::shared_ptr<DM::SkillData>>>();
    // Leaves gaps at 3 and 4 and after 5, so the repair has to look up each type and cannot just
    // append from the current size. The 38 added skills start locked at level 1.
    for (int t : {0, 1, 2, 5}) {
        auto s = std::make_shared<DM::SkillData>();
        s->currentSkillType = static_cast<SkillManager::SkillType>(t);
        s->level = 7;
        s->isUnlocked = true;
        (*own->skillDataList)[s->currentSkillType] = s;
    }
    DM::refreshCharacterData(*own);
    ASSERT_EQ(own->skillDataList->size(), 42u);
    for (int t = 0; t < 42; ++t) {
        const auto& s = own->skillDataList->at(static_cast<SkillManager::SkillType>(t));
        ASSERT_TRUE(s);
        const bool existing = t == 0 || t == 1 || t == 2 || t == 5;
        EXPECT_EQ(s->level, existing ? 7 : 1) << t;
        EXPECT_EQ(s->isUnlocked, existing) << t;
        EXPECT_EQ(static_cast<int>(s->currentSkillType), t);
    }
    ASSERT_TRUE(own->skillButtonData);
    EXPECT_EQ(own->skillButtonData->size(), 8u);
    // The button exists under key 8 but holds no skill.
    EXPECT_EQ(own->skillButtonData->at(8), nullptr);
}

// Stacks merge into the place of the first one of their type: 5, 0 and 7 potions become one stack
// of 12. Zero, negative and null entries disappear.
TEST_F(SaveMigrationsTest, StacksOfOneTypeMergeAndEmptyStacksGo) {
    auto own = addOwn(0);
    for (int count : {5, 0, 7}) own->consumableInventoryData->push_back(std::make_shared<DM::ConsumableInventoryData>(Consumable::JuniorHPPotion, count));
    own->consumableInventoryData->push_back(std::make_shared<DM::ConsumableInventoryData>(Consumable::Pizza, -3));
    own->consumableInventoryData->push_back(std::make_shared<DM::ConsumableInventoryData>(Consumable::Coke, 2));
    own->consumableInventoryData->push_back(nullptr);
    // Together with the stack of 2 this passes the range of int, so the sum has to stop at INT_MAX
    // instead of overflowing.
    own->consumableInventoryData->push_back(std::make_shared<DM::ConsumableInventoryData>(Consumable::Coke, INT_MAX));
    for (int count : {1, 2}) own->etcInventoryData->push_back(std::make_shared<DM::EtcInventoryData>(Etc::Egg, count));
    DM::refreshCharacterData(*own);
    const auto& stacks = *own->consumableInventoryData;
    ASSERT_EQ(stacks.size(), 2u);
    EXPECT_EQ(stacks[0]->currentConsumableType, Consumable::JuniorHPPotion);
    EXPECT_EQ(stacks[0]->count, 12);
    EXPECT_EQ(stacks[1]->currentConsumableType, Consumable::Coke);
    EXPECT_EQ(stacks[1]->count, INT_MAX);
    ASSERT_EQ(own->etcInventoryData->size(), 1u);
    EXPECT_EQ(own->etcInventoryData->front()->count, 3);
}

// The bot is never put in the account's character list, so it is repaired as a simulated player.
// Its selected HP and mana potions are raised to 99999, whether or not a stack existed, and a
// larger stock such as 120000 is not cut down.
TEST_F(SaveMigrationsTest, SimulatedPlayersAreToppedUpToFullPotions) {
    struct Case {
        int before;
        int after;
    };
    for (const Case c : {Case{3, 99999}, Case{0, 99999}, Case{99999, 99999}, Case{120000, 120000}}) {
        SCOPED_TRACE(c.before);
        DM::CharacterData bot(CharacterManager::CharacterType::Wizard, "Bot");
        bot.currentManaPotionType = Consumable::Lemonade;
        if (c.before > 0)
            bot.consumableInventoryData->push_back(std::make_shared<DM::ConsumableInventoryData>(Consumable::StarterHPPotion, c.before));
        bot.isIgnoreFieldBoss = true;
        DM::refreshCharacterData(bot);
        EXPECT_FALSE(bot.isMine);
        EXPECT_FALSE(bot.isIgnoreFieldBoss);
        EXPECT_EQ(InventoryManager::getConsumableItemCount(bot, Consumable::StarterHPPotion), c.after);
        EXPECT_EQ(InventoryManager::getConsumableItemCount(bot, Consumable::Lemonade), 99999);
    }
    // Their unlimited places stay; an own record's are bounded (the range table).
    DM::CharacterData bot(CharacterManager::CharacterType::Warrior, "Bot");
    bot.inventorySlotCount = INT_MAX;
    DM::refreshCharacterData(bot);
    EXPECT_EQ(bot.inventorySlotCount, INT_MAX);
    // Own characters get none.
    auto own = addOwn(0);
    DM::refreshCharacterData(*own);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*own, Consumable::StarterHPPotion), 0);
}

// Demos starts with only dungeon 1, the other worlds with nothing. The repair fills each of the
// five worlds to dungeons 1 to 11 in order and keeps the clear already earned.
TEST_F(SaveMigrationsTest, ModeTablesAreFilledUp) {
    auto own = addOwn(0);
    own->dungeonData->clear();
    auto partial = DM::CharacterData::newList<DM::DungeonData>();
    partial->push_back(std::make_shared<DM::DungeonData>(DM::DungeonData{World::Demos, 1, true}));
    (*own->dungeonData)[World::Demos] = partial;
    own->totalBossRaidDataList = DM::CharacterData::newList<DM::BossRaidData>();
    own->totalBossRaidDataList->push_back(raid(4, 0));
    DM::refreshCharacterData(*own);
    ASSERT_EQ(own->dungeonData->size(), 5u);
    for (const auto& [world, list] : *own->dungeonData) {
        ASSERT_EQ(list->size(), 11u);
        for (size_t i = 0; i < list->size(); ++i) {
            EXPECT_EQ((*list)[i]->dungeonIndex, static_cast<int>(i) + 1);
            EXPECT_EQ((*list)[i]->worldType, world);
        }
    }
    EXPECT_TRUE(own->dungeonData->at(World::Demos)->front()->isClear);
    ASSERT_EQ(own->feverData->size(), 9u);
    EXPECT_EQ(own->totalBossRaidDataList->size(), 5u);
    ASSERT_EQ(own->totalBestBossRaidDataList->size(), 5u);
    // The best entry takes its 4 from realClearCount of raid(4, 0), not from clearCount, which is
    // 0.
    EXPECT_EQ(BossRaidManager::getBossRaidBestData(*own, Monster::KingSlime)->realClearCount, 4);
    ASSERT_TRUE(own->petStatRandomData);
    // A Normal skin of the character's own job, equipped.
    const auto normal = CharacterSkinManager::getCharacterSkinData(*own, CharacterSkinManager::CharacterSkinType::Normal,
                                                                   CharacterManager::CharacterType::Warrior);
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal->count, 1);
    EXPECT_TRUE(normal->isEquipped);
    // Repairs run on every load, so a second run must find the Normal skin and not add another.
    DM::refreshCharacterData(*own);
    EXPECT_EQ(own->characterSkinDataList->size(), 1u);
}

}  // namespace
