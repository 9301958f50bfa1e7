/*
 * Checks what a kill drops, how a drop is credited to its owner, and which collected pieces are
 * sold at once. A scripted random source is passed into the drop functions, and it also logs each
 * range asked, so a test can fix every outcome and check the order of the draws. One group of
 * tests uses a bare scene with a listed character. The other writes small drop tables into the
 * current balance data, and the sale tests build on it with a hand-driven clock and a HUD that
 * notes the gold. Scripted values must be queued in the order the code draws them.
 */
#include "items/drop_item_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/stand_in_call_log.h"
#include "data/save_records.h"
#include "engine/time/time.h"
#include "engine/util/random.h"
#include "items/armor_manager.h"
#include "items/inventory_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "support/headless_fixture.h"
#include "support/inventory_fixture.h"
#include "support/listed_character.h"
#include "ui/items/ui_window_inventory.h"
#include "units/character_object.h"
#include "units/unit_stat_data.h"

namespace {

using Gold = GameResourcesManagerTypes::GameResourceType;
using Etc = InventoryManagerTypes::InventoryEtcItemType;
using Monster = MonsterManagerTypes::MonsterType;

// Scripted rolls by range: piles (1, 3), the booty and soul stone percentage rolls (0, 10000) in
// turn, the table rolls (0, 1e9) row by row, anything else from its list; an empty list answers 0.
struct Rolls {
    // Keyed by the upper bound alone, so two draws with the same maximum share one queue whatever
    // their minimum. A value is handed out as it stands, with no check that it lies in the range
    // asked.
    std::map<int, std::deque<int>> byMax;
    // Every (min, max) pair in call order, also for draws that no list answered. Tests compare it
    // to prove that a roll was or was not made.
    std::vector<std::pair<int, int>> asked;
    // The returned function holds a pointer to this object, so the object must outlive it and stay
    // where it is. A copy of the struct does not receive the draws made afterwards.
    RandomRange range() {
        return [this](int min, int max) {
            asked.emplace_back(min, max);
            auto& list = byMax[max];
            // The fallback is the lower bound, so an unscripted (1, 3) draw gives 1 and the code
            // under test still sees a value inside its range. For percentage and table rolls it is
            // 0, the roll most likely to pass.
            if (list.empty()) return min;
            const int value = list.front();
            list.pop_front();
            return value;
        };
    }
};

TEST(DropItemGold, TheKillsGoldComesInTheDrawnNumberOfEqualPilesThenTheKindsBootyByItsChance) {
    using Skin = CharacterSkinManagerTypes::CharacterSkinType;
    struct Case {
        std::string name;
        // The scripted answer to the (1, 3) draw. It is also the divisor of the total gold in the
        // check below.
        int piles;
        double goldGain;
        bool isAIRefresh;
        // In steps of 0.01 %: the booty drops when the roll is below 7500, so 7499 passes and 7500
        // fails.
        int bootyRoll;
        bool isBoss;
        Skin skin;
        std::size_t golds;
        // The chance booty and the pirate's extra ones counted together: a pirate's boss kill
        // gives 1 + 2 = 3 when the roll passes and 0 + 2 = 2 when it fails.
        std::size_t booties;
    };
    constexpr std::int64_t level = 120;
    for (const Case& c : {
             Case{"one pile", 1, 0.0, false, 7500, false, Skin::Normal, 1, 0},
             Case{"two piles", 2, 0.0, false, 7500, false, Skin::Normal, 2, 0},
             Case{"two piles with 50 % gold gain", 2, 50.0, false, 9999, false, Skin::Normal, 2, 0},
             Case{"background hunting drops no gold", 2, 50.0, true, 7500, false, Skin::Normal, 0, 0},
             Case{"the booty below 75", 1, 0.0, false, 7499, false, Skin::Normal, 1, 1},
             Case{"background hunting drops no booty", 1, 0.0, true, 0, false, Skin::Normal, 0, 0},
             Case{"a pirate's two more from a boss", 1, 0.0, false, 7499, true, Skin::Pirate, 1, 3},
             Case{"a pirate's two more without the booty", 1, 0.0, false, 7500, true, Skin::Pirate, 1, 2},
             Case{"nothing more from a normal monster", 1, 0.0, false, 7499, false, Skin::Pirate, 1, 1},
         }) {
        SCOPED_TRACE(c.name);
        // The kill's gold is itself random. Seeding here and again with the same number before the
        // call makes both draws equal, so the expected total can be computed up front.
        engine::Random::setSeed(11);
        // The gain is a percentage on top: 50 gives a factor of 1.5, and with two piles each one
        // then holds 0.75 of the drawn gold.
        const double total = MonsterManager::getMonsterDropGold(level, true) * (1.0 + c.goldGain / 100.0);
        engine::Random::setSeed(11);
        DataManager::CharacterData receiver;
        if (c.skin != Skin::Normal) {
            auto skin = std::make_shared<DataManager::CharacterSkinData>();
            skin->skinType = c.skin;
            skin->isEquipped = true;
            receiver.characterSkinDataList->push_back(skin);
        }
        UnitStatData stat;
        stat.setValue(StatManagerTypes::StatType::GoldGain, c.goldGain);
        Rolls rolls;
        rolls.byMax[3] = {c.piles};
        // The booty roll, then a soul stone roll that never passes.
        rolls.byMax[10000] = {c.bootyRoll, 9999};
        const auto kinds =
            DropItemManager::getMonsterDropItemTypeList(Monster::Mushroom, receiver, stat, level, false, c.isBoss, c.isAIRefresh, rolls.range());
        // Must stop the test on a mismatch, because the loop below tells gold from booty by
        // position alone.
        ASSERT_EQ(kinds.size(), c.golds + c.booties);
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const auto& kind = kinds[i];
            if (i < c.golds) {
                EXPECT_EQ(kind->gameResourcesType, Gold::Gold);
                EXPECT_EQ(kind->inventorySlotType, InventoryManagerTypes::InventorySlotType::None);
                // The total is divided, not repeated: two piles carry half each, so the number of
                // piles never changes what a kill is worth.
                EXPECT_DOUBLE_EQ(kind->resourcesValue, total / c.piles);
            } else {
                EXPECT_EQ(kind->gameResourcesType, Gold::None);
                EXPECT_EQ(kind->etcType, Etc::Booty_Mushroom);
            }
        }
        // Without a balance table no table roll is asked.
        std::vector<std::pair<int, int>> rollsAsked;
        // Pile count, booty, soul stone, in that order. With isAIRefresh the expected list stays
        // empty: the draws themselves are skipped, not just their results.
        if (!c.isAIRefresh) rollsAsked = {{1, 3}, {0, 10000}, {0, 10000}};
        EXPECT_EQ(rolls.asked, rollsAsked);
    }
}

// An account with an own character and a monster on the field, and the drop manager.
class DropItemManagerTest : public test::HeadlessTest {
protected:
    // The character is put on the field with its record and a stat object, since the crediting
    // tests depend on the owner being found there. The monster's level is set by hand.
    void SetUp() override {
        HeadlessTest::SetUp();
        drops = &scene().createObject("Managers").addComponent<DropItemManager>();
        owner = std::make_shared<DataManager::CharacterData>(CharacterManagerTypes::CharacterType::Warrior, "Velor");
        owner->isMine = true;
        CharacterObject& character = scene().createObject("Velor").addComponent<CharacterObject>();
        character.currentCharacterData = owner;
        test::listOnField(scene(), character);
        character.currentStat = std::make_shared<UnitStatData>();
        monster = &scene().createObject("Mushroom").addComponent<MonsterObject>();
        monster->unitLevel = 12;
    }

    // Refers to a component of a scene object, as does the monster below. The fixture does not own
    // either and must not delete them.
    DropItemManager* drops = nullptr;
    std::shared_ptr<DataManager::CharacterData> owner;
    MonsterObject* monster = nullptr;
};

// Runs a gold drop and an item drop through both overloads of spawnDropItem. A refused drop
// returns null and credits nobody; an accepted one is in the owner's record as soon as the call
// returns, with no frame run in between.
TEST_F(DropItemManagerTest, ADropIsCreditedAtOnceToAnOwnerOnTheField) {
    const auto stranger = std::make_shared<DataManager::CharacterData>(CharacterManagerTypes::CharacterType::Archer, "Away");
    struct Case {
        std::string name;
        std::shared_ptr<DataManager::CharacterData> who;
        bool withMonster;
        bool spawned;
    };
    // Only the first case has both an owner on the field and a monster. Each of the others takes
    // away one condition, so any one of them is enough to refuse the drop.
    for (const Case& c : {Case{"owner on the field", owner, true, true}, Case{"owner not on the field", stranger, true, false},
                          Case{"no owner", nullptr, true, false}, Case{"no monster", owner, false, false}}) {
        SCOPED_TRACE(c.name);
        // The two records are shared by all cases, so gold and items must go back to zero or an
        // earlier case's credit would be counted again.
        owner->gold = stranger->gold = 0.0;
        owner->etcInventoryData->clear();
        stranger->etcInventoryData->clear();
        MonsterObject* from = c.withMonster ? monster : nullptr;
        const auto gold = DropItemManager::spawnDropItem(c.who, std::make_shared<DropItemManager::DropItemDataType>(Gold::Gold, 12.5), 12.5,
                                                         {}, from, 0, 2);
        const auto booty = DropItemManager::spawnDropItem(c.who, Etc::Booty_Mushroom, 1, {}, from, 1, 2);
        EXPECT_EQ(gold != nullptr, c.spawned);
        EXPECT_EQ(booty != nullptr, c.spawned);
        EXPECT_DOUBLE_EQ(owner->gold, c.spawned ? 12.5 : 0.0);
        EXPECT_EQ(InventoryManager::getEtcItemCount(*owner, Etc::Booty_Mushroom), c.spawned ? 1 : 0);
        // The stranger is checked in each case, including the one where it is the named owner:
        // being off the field means no credit at all, not a late one.
        EXPECT_DOUBLE_EQ(stranger->gold, 0.0);
        EXPECT_EQ(InventoryManager::getEtcItemCount(*stranger, Etc::Booty_Mushroom), 0);
    }
}

// Amounts arrive as doubles while item counts are ints. The cut is towards zero, so 3.9 adds 3 to
// the 2 held and gives 5, and 0.5 adds nothing.
TEST_F(DropItemManagerTest, CollectingCutsItemAmountsToWholeCountsWithinTheIntRange) {
    struct Case {
        std::string name;
        int held;
        double value;
        int after;
    };
    // The negative case shows that a drop can never take items away. In the last one 2 + 1e15 is
    // far outside the int range, and the count has to stop at INT_MAX instead of wrapping.
    for (const Case& c : {Case{"a whole count", 2, 3.0, 5}, Case{"a fraction is cut", 2, 3.9, 5}, Case{"below one credits nothing", 2, 0.5, 2},
                          Case{"a negative amount credits nothing", 2, -4.0, 2},
                          Case{"a huge amount stops at the int maximum", 2, 1e15, INT_MAX}}) {
        SCOPED_TRACE(c.name);
        owner->etcInventoryData->clear();
        // Starts from an existing stack, so the checks cover adding to a count and not only
        // creating one.
        owner->etcInventoryData->push_back(std::make_shared<DataManager::EtcInventoryData>(Etc::Jewelry, c.held));
        drops->collectEvent(*owner, DropItemManager::DropItemData(std::make_shared<DropItemManager::DropItemDataType>(Etc::Jewelry), c.value));
        EXPECT_EQ(InventoryManager::getEtcItemCount(*owner, Etc::Jewelry), c.after);
    }
}

}  // namespace

namespace {

using Slot = InventoryManagerTypes::InventorySlotType;
using Consumable = InventoryManagerTypes::InventoryConsumableItemType;
using Kind = DropItemManager::DropItemDataType;
using Grade = InventoryManagerTypes::Grade;

// A table roll of the percent given (steps of 1 / 10 000 000 %).
int tableRoll(double percent) { return static_cast<int>(percent * 10000000.0 + 0.5); }

// The balance tables and texts, and the own current warrior "Velor" at level 52; the three drop
// tables are replaced by small ones the tests write.
class DropItemTableTest : public test::InventoryTest {
protected:
    // The base set-up must come first, because it provides the record whose level is changed here.
    // Tests that need no level division lower the level again.
    void SetUp() override {
        InventoryTest::SetUp();
        me->characterLevel = 52;
    }
    // A table of rows, each a kind and its chance.
    static BalanceManager::DropTable table(const std::vector<std::pair<std::shared_ptr<Kind>, double>>& rows) {
        auto out = std::make_shared<std::vector<std::shared_ptr<BalanceManager::ItemDropChanceData>>>();
        for (const auto& [kind, chance] : rows) {
            auto row = std::make_shared<BalanceManager::ItemDropChanceData>();
            // The row shares the caller's kind object and does not copy it. A test can therefore
            // keep the pointer and see whether a kill handed out or changed the table's own
            // object.
            row->dropItemType = kind;
            row->dropChance = chance;
            out->push_back(row);
        }
        return out;
    }
    // Gives access to the live balance data, so a table assigned through it is what the next kill
    // reads. The pointer is dereferenced unchecked: the data must have been loaded by the set-up.
    static BalanceManager::BalanceData& balance() { return *BalanceManager::currentBalanceData(); }
    // The kinds one kill gives with every table roll at rollPercent and the other rolls failing.
    DropItemManager::DropItemTypeList kill(const DataManager::CharacterData& receiver, std::int64_t monsterLevel, double rollPercent,
                                           bool isMiniBoss = false, bool isBoss = false, bool isAIRefresh = true) {
        Rolls rolls;
        // One entry is used up per row, so this serves tables of up to 32 rows. Past that the
        // fallback of 0 would let further rows pass. 29.9 % becomes 299,000,000 of 1,000,000,000.
        rolls.byMax[1000000000] = std::deque<int>(32, tableRoll(rollPercent));
        // The booty and the soul stone roll, both too high to pass. They are drawn only when
        // isAIRefresh is false; with the default of true a kill gives table rows alone.
        rolls.byMax[10000] = {9999, 9999};
        asked = rolls;
        auto kinds = DropItemManager::getMonsterDropItemTypeList(Monster::Mushroom, receiver, UnitStatData(), monsterLevel, isMiniBoss, isBoss,
                                                                 isAIRefresh, rolls.range());
        // Taken after the call, because the draws are logged in the local object that the passed
        // function points to.
        asked = rolls;
        return kinds;
    }
    // Compares with the kind's own equality, not by pointer. That equality leaves the amount out:
    // a gold row of 5.0 is found by a kind with the amount 0.
    static bool has(const DropItemManager::DropItemTypeList& kinds, const Kind& kind) {
        return std::any_of(kinds.begin(), kinds.end(), [&](const auto& k) { return *k == kind; });
    }
    // The script and log of the latest kill, overwritten by the next one.
    Rolls asked;
};

// A row passes when its roll is strictly below its chance: with 30 %, a roll of 29.9 % passes and
// one of exactly 30 % does not.
TEST_F(DropItemTableTest, TheTableRowsPassByTheirChanceAndComeBackAsCopies) {
    auto potion = std::make_shared<Kind>(Consumable::StarterHPPotion);
    balance().normalMonsterItemDropChanceData = table({{std::make_shared<Kind>(Slot::Weapon), 30}, {potion, 30}});
    // The same level as the monster, so that the chances are not divided and the 30 % of the rows
    // holds as written.
    me->characterLevel = 12;
    const auto kinds = kill(*me, 12, 29.9);
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds[0]->inventorySlotType, Slot::Weapon);
    EXPECT_TRUE(Kind::equals(kinds[1], potion));
    // A copy: changing the amount leaves the table as it was.
    EXPECT_NE(kinds[1].get(), potion.get());
    // Writes through the returned kind. If the kill handed out the table's own object, the amount
    // would change for every later kill too.
    kinds[1]->resourcesValue = 40;
    EXPECT_DOUBLE_EQ(potion->resourcesValue, 1.0);
    // One roll a row, below 1 000 000 000; nothing else with isAIRefresh.
    EXPECT_EQ(asked.asked, (std::vector<std::pair<int, int>>{{0, 1000000000}, {0, 1000000000}}));
    EXPECT_TRUE(kill(*me, 12, 30.0).empty());
}

// Fixes the order of the result and of the draws: gold, the table's rows, booty, soul stone. The
// table roll has no script and falls back to 0, which passes the 100 % row.
TEST_F(DropItemTableTest, WithoutIsAIRefreshGoldBootySoulStoneAndTheLunarKindsComeAroundTheRows) {
    balance().normalMonsterItemDropChanceData = table({{std::make_shared<Kind>(Etc::Jewelry), 100}});
    me->characterLevel = 12;
    Rolls rolls;
    rolls.byMax[3] = {1};
    rolls.byMax[10000] = {0, 0};
    const auto kinds = DropItemManager::getMonsterDropItemTypeList(Monster::Mushroom, *me, UnitStatData(), 12, false, false, false, rolls.range());
    ASSERT_EQ(kinds.size(), 4u);
    EXPECT_EQ(kinds[0]->gameResourcesType, Gold::Gold);
    EXPECT_EQ(kinds[1]->etcType, Etc::Jewelry);
    EXPECT_EQ(kinds[2]->etcType, Etc::Booty_Mushroom);
    EXPECT_EQ(kinds[3]->etcType, Etc::SoulStone_Mushroom);
    EXPECT_EQ(rolls.asked, (std::vector<std::pair<int, int>>{{1, 3}, {0, 1000000000}, {0, 10000}, {0, 10000}}));
}

// The divisor grows by 0.18 for each level above the monster: 1 + 0.18 × 1 = 1.18 for one level
// and, with the difference cut to 30, 1 + 0.18 × 30 = 6.4 for forty.
TEST_F(DropItemTableTest, AnOwnReceiverAboveTheMonsterHasItsItemAndCurrencyChancesDividedButNotEquipmentOrTickets) {
    struct Case {
        std::string name;
        std::int64_t characterLevel;
        double roll;
        bool divided;  // currency, consumable and etc rows pass
        bool kept;     // equipment and ticket rows pass
    };
    // 64 % rows: 40 levels above, n is cut to 30 and 64 / 6.4 = 10 %.
    balance().normalMonsterItemDropChanceData =
        table({{std::make_shared<Kind>(Gold::Gold, 5.0), 64}, {std::make_shared<Kind>(Consumable::TownScroll), 64},
               {std::make_shared<Kind>(Etc::WeaponReinforcementScroll), 64}, {std::make_shared<Kind>(Slot::Armor), 64},
               {std::make_shared<Kind>(Etc::DungeonTicket), 64}, {std::make_shared<Kind>(Etc::ChalangeTopTicket), 64}});
    // Rolls sit just either side of the divided chance. One level above, 64 / 1.18 is about 54.24
    // %, so 54.1 passes and 54.3 fails. At the same level or below the full 64 % holds, and a roll
    // of 64.0 fails every row.
    for (const Case& c : {Case{"40 above, 9.9 %", 52, 9.9, true, true}, Case{"40 above, 10.1 %", 52, 10.1, false, true},
                          Case{"one above: divided by 1.18", 13, 54.1, true, true}, Case{"one above, 54.3 %", 13, 54.3, false, true},
                          Case{"the same level", 12, 63.9, true, true}, Case{"below the monster", 5, 63.9, true, true},
                          Case{"40 above, 64 %", 52, 64.0, false, false}}) {
        SCOPED_TRACE(c.name);
        me->characterLevel = c.characterLevel;
        const auto kinds = kill(*me, 12, c.roll);
        // The amount given here does not matter to the comparison; only the kind of resource has
        // to match.
        EXPECT_EQ(has(kinds, Kind(Gold::Gold, 0)), c.divided);
        EXPECT_EQ(has(kinds, Kind(Consumable::TownScroll)), c.divided);
        EXPECT_EQ(has(kinds, Kind(Etc::WeaponReinforcementScroll)), c.divided);
        EXPECT_EQ(has(kinds, Kind(Slot::Armor)), c.kept);
        // Tickets need level 20 and 30: below them they are refused.
        EXPECT_EQ(has(kinds, Kind(Etc::DungeonTicket)), c.kept && c.characterLevel >= 20);
        EXPECT_EQ(has(kinds, Kind(Etc::ChalangeTopTicket)), c.kept && c.characterLevel >= 30);
    }
}

// The chance is 40 × 1.5 = 60 %, so a roll of 59.9 passes all five rows and 60.0 none.
TEST_F(DropItemTableTest, ASimulatedPlayerGetsOneAndAHalfTimesEveryRowWithoutCapsOrLevelDivision) {
    DataManager::CharacterData ai(CharacterManagerTypes::CharacterType::Archer, "Ai");
    // Level 1 and forty pieces held would refuse the tickets and the jewelry to an own receiver.
    // That all five rows still drop shows that neither rule applies here.
    ai.characterLevel = 1;
    ai.etcInventoryData->push_back(std::make_shared<DataManager::EtcInventoryData>(Etc::DungeonTicket, 40));
    ai.etcInventoryData->push_back(std::make_shared<DataManager::EtcInventoryData>(Etc::Jewelry, 40));
    balance().normalMonsterItemDropChanceData =
        table({{std::make_shared<Kind>(Consumable::TownScroll), 40}, {std::make_shared<Kind>(Slot::Weapon), 40},
               {std::make_shared<Kind>(Etc::DungeonTicket), 40}, {std::make_shared<Kind>(Etc::BossRaidTicket), 40},
               {std::make_shared<Kind>(Etc::Jewelry), 40}});
    EXPECT_EQ(kill(ai, 100, 59.9).size(), 5u);
    EXPECT_TRUE(kill(ai, 100, 60.0).empty());
}

// The held count must be below the cap and the level at or above the minimum. For the dungeon
// ticket, 14 held drops and 15 does not, and level 20 drops where 19 does not.
TEST_F(DropItemTableTest, AnOwnReceiversTicketTrapAndJewelryCapsAndTicketLevels) {
    struct Case {
        Etc kind;
        std::int64_t level;
        int held;
        bool drops;
    };
    for (const Case& c : {Case{Etc::DungeonTicket, 52, 15, false}, Case{Etc::DungeonTicket, 52, 14, true},
                          Case{Etc::DungeonTicket, 19, 0, false}, Case{Etc::DungeonTicket, 20, 0, true},
                          Case{Etc::ChalangeTopTicket, 52, 15, false}, Case{Etc::ChalangeTopTicket, 52, 14, true},
                          Case{Etc::ChalangeTopTicket, 29, 0, false}, Case{Etc::ChalangeTopTicket, 30, 0, true},
                          Case{Etc::BossRaidTicket, 80, 10, false}, Case{Etc::BossRaidTicket, 80, 9, true},
                          Case{Etc::BossRaidTicket, 79, 0, false}, Case{Etc::Trap, 1, 25, false}, Case{Etc::Trap, 1, 24, true},
                          Case{Etc::Jewelry, 1, 10, false}, Case{Etc::Jewelry, 1, 9, true}}) {
        SCOPED_TRACE(std::string(record::enumName(c.kind)) + " level " + std::to_string(c.level) + " holding " + std::to_string(c.held));
        me->etcInventoryData->clear();
        // Holding none is tested with no entry in the inventory at all, not with an entry of count
        // 0.
        if (c.held > 0) me->etcInventoryData->push_back(std::make_shared<DataManager::EtcInventoryData>(c.kind, c.held));
        me->characterLevel = c.level;
        balance().normalMonsterItemDropChanceData = table({{std::make_shared<Kind>(c.kind), 100}});
        // A monster of level 200 is above every level in the cases, which rules out the division,
        // and a roll of 0 always passes a 100 % row. Only the cap or the level can refuse the
        // drop.
        EXPECT_EQ(kill(*me, 200, 0.0).size(), c.drops ? 1u : 0u);
    }
}

TEST_F(DropItemTableTest, TheSoulStoneChanceIsTenForAMiniBossFiftyForABossAndElseZeroPointFortyTwo) {
    struct Case {
        std::string name;
        bool isMiniBoss;
        bool isBoss;
        int roll;
        bool drops;
    };
    // Empty tables for all three monster ranks, so that no table row can supply a soul stone and
    // only the separate roll is measured.
    balance().normalMonsterItemDropChanceData = table({});
    balance().miniBossItemDropChanceData = table({});
    balance().bossItemDropChanceData = table({});
    // Rolls count in steps of 0.01 %, so 0.42 % passes 0 to 41. In the last case a roll of 1000
    // would pass a boss's 50 % but fails the mini-boss's 10 %: the mini-boss flag is decisive.
    for (const Case& c : {Case{"normal 0.41", false, false, 41, true}, Case{"normal 0.42", false, false, 42, false},
                          Case{"mini-boss 9.99", true, false, 999, true}, Case{"mini-boss 10", true, false, 1000, false},
                          Case{"boss 49.99", false, true, 4999, true}, Case{"boss 50", false, true, 5000, false},
                          Case{"mini-boss and boss 10", true, true, 1000, false}}) {
        SCOPED_TRACE(c.name);
        Rolls rolls;
        // The booty is drawn first from the same queue. It takes the 9999, and the case's value is
        // left for the soul stone.
        rolls.byMax[10000] = {9999, c.roll};
        const auto kinds = DropItemManager::getMonsterDropItemTypeList(Monster::Mushroom, *me, UnitStatData(), 12, c.isMiniBoss, c.isBoss, false,
                                                                       rolls.range());
        EXPECT_EQ(has(kinds, Kind(Etc::SoulStone_Mushroom)), c.drops);
    }
}

// Each table holds a different sure row, so the item that drops names the table used.
TEST_F(DropItemTableTest, AMiniBossThatIsAlsoABossTakesTheMiniBossTableButThePirateStillSeesABoss) {
    balance().normalMonsterItemDropChanceData = table({{std::make_shared<Kind>(Etc::Trap), 100}});
    balance().miniBossItemDropChanceData = table({{std::make_shared<Kind>(Etc::Jewelry), 100}});
    balance().bossItemDropChanceData = table({{std::make_shared<Kind>(Consumable::TownScroll), 100}});
    auto skin = std::make_shared<DataManager::CharacterSkinData>();
    skin->skinType = CharacterSkinManagerTypes::CharacterSkinType::Pirate;
    skin->isEquipped = true;
    me->characterSkinDataList->push_back(skin);
    me->characterLevel = 12;
    const auto kinds = kill(*me, 12, 0.0, true, true, false);
    EXPECT_TRUE(has(kinds, Kind(Etc::Jewelry)));
    EXPECT_FALSE(has(kinds, Kind(Etc::Trap)));
    EXPECT_FALSE(has(kinds, Kind(Consumable::TownScroll)));
    // The booty roll failed: the two are the pirate's.
    EXPECT_EQ(std::count_if(kinds.begin(), kinds.end(), [](const auto& k) { return k->etcType == Etc::Booty_Mushroom; }), 2);
    // Gold, the boss table's row and the pirate's two.
    const auto boss = kill(*me, 12, 0.0, false, true, false);
    // One gold pile, since the unscripted pile draw falls back to 1, plus one table row and two
    // booties. The booty and soul stone rolls of 9999 both fail.
    EXPECT_EQ(boss.size(), 4u);
    EXPECT_TRUE(has(boss, Kind(Consumable::TownScroll)));
}

// Below level 51 the grade is not drawn and is C. From 51 on a draw of 0 gives C and 1 gives B.
TEST_F(DropItemTableTest, PiecesAreGradeCBelowLevel51AndCOrBFromItTheirIndexTakenAtOnce) {
    struct Case {
        std::int64_t level;
        int gradeDraw;
        Grade grade;
    };
    // At level 50 the scripted 1 would give B if it were drawn, so the C there shows that the draw
    // is left out.
    for (const Case& c : {Case{50, 1, Grade::C}, Case{51, 0, Grade::C}, Case{51, 1, Grade::B}}) {
        SCOPED_TRACE(c.level);
        Rolls rolls;
        // Class Bow, the legend roll fails, type Magic, attribute Snipe, the grade.
        rolls.byMax[3] = {1, 2};
        // The legend roll. It has to fail, or the weapon type would not come from the second value
        // queued for a maximum of 3.
        rolls.byMax[10000] = {9999};
        rolls.byMax[4] = {3};
        rolls.byMax[2] = {c.gradeDraw};
        // Read before the call, because making the piece already takes this index and moves the
        // account's counter on by one.
        const std::int64_t index = DataManager::currentGameData->currentInventoryItemIdex;
        const auto weapon = DropItemManager::getWeaponData(UnitStatData(), c.level, false, false, false, rolls.range());
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->currentGrade, c.grade);
        EXPECT_EQ(weapon->currentWeaponType->currentWeaponClassType, WeaponManagerTypes::WeaponTypeData::WeaponClassType::Bow);
        EXPECT_EQ(weapon->currentWeaponType->currentWeaponType, WeaponManagerTypes::WeaponTypeData::WeaponType::Magic);
        EXPECT_EQ(weapon->currentWeaponType->currentWeaponAttributeType, WeaponManagerTypes::WeaponTypeData::WeaponAttributeType::Snipe);
        EXPECT_EQ(weapon->level, 1);
        EXPECT_EQ(weapon->reinforcementLevel, 0);
        // The index is the account's next at once, obtained or not.
        EXPECT_EQ(weapon->itemIndex, index);
        EXPECT_EQ(DataManager::currentGameData->currentInventoryItemIdex, index + 1);
        const bool gradeDrawn = std::count(rolls.asked.begin(), rolls.asked.end(), std::pair<int, int>{0, 2}) == 1;
        EXPECT_EQ(gradeDrawn, c.level >= 51);
    }
}

// Chances are 0.3 % for a mini-boss and 3 % for a boss, so rolls of 29 and 299 are the last to
// pass. A drop stat of 100 gives one and a half times the chance, 4.5 %, not double.
TEST_F(DropItemTableTest, TheLegendChanceByKillRaidAndDropStat) {
    struct Case {
        std::string name;
        bool isMiniBoss;
        bool isBoss;
        bool isBossRaid;
        double dropStat;
        int roll;
        bool legend;
    };
    // With both flags set, a roll of 30 would pass the boss's 3 % but fails the mini-boss's 0.3 %.
    // A normal kill gives no Legend piece even at a roll of 0.
    for (const Case& c : {Case{"mini-boss 0.29", true, false, false, 0, 29, true}, Case{"mini-boss 0.30", true, false, false, 0, 30, false},
                          Case{"boss 2.99", false, true, false, 0, 299, true}, Case{"boss 3", false, true, false, 0, 300, false},
                          Case{"mini-boss and boss: the mini-boss's", true, true, false, 0, 30, false},
                          Case{"normal never", false, false, false, 0, 0, false},
                          Case{"boss raid 0.22", false, true, true, 0, 22, true}, Case{"boss raid 0.23", false, true, true, 0, 23, false},
                          Case{"drop stat 100: 4.49", false, true, false, 100, 449, true},
                          Case{"drop stat 100: 4.50", false, true, false, 100, 450, false}}) {
        SCOPED_TRACE(c.name);
        UnitStatData stat;
        stat.setValue(StatManagerTypes::StatType::ItemDropChance, c.dropStat);
        Rolls rolls;
        rolls.byMax[10000] = {c.roll};
        const auto armor = DropItemManager::getArmorData(stat, 12, c.isMiniBoss, c.isBoss, c.isBossRaid, rolls.range());
        EXPECT_EQ(armor->currentArmorType->currentArmorType == ArmorManagerTypes::ArmorTypeData::ArmorType::Legend, c.legend);
        // The armor call has already used up the queued roll, so the accessory gets its own
        // source. It answers each percentage roll with the case's value and any other draw with
        // its minimum.
        const auto ring = DropItemManager::getAccessoryData(stat, 12, c.isMiniBoss, c.isBoss, c.isBossRaid, [&](int min, int max) {
            return max == 10000 ? c.roll : min;
        });
        EXPECT_EQ(ring->currentAccessoryType->currentAccessoryType == AccessoryManagerTypes::AccessoryTypeData::AccessoryType::Legend, c.legend);
    }
}

// The piece's own rolls are not scripted here, so only the presence of the right piece is checked
// and not its type or grade.
TEST_F(DropItemTableTest, AnEquipmentKindBecomesANewPieceAndAnyOtherKindItsAmount) {
    const auto sword = DropItemManager::convertDropTypeToDropData(UnitStatData(), std::make_shared<Kind>(Slot::Weapon), 1, 12, false, false, false);
    ASSERT_NE(sword->currentWeaponData, nullptr);
    EXPECT_EQ(sword->dropItemTypeData->inventorySlotType, Slot::Weapon);
    EXPECT_NE(DropItemManager::convertDropTypeToDropData(UnitStatData(), std::make_shared<Kind>(Slot::Armor), 1, 12, false, false, false)
                  ->currentArmorData,
              nullptr);
    EXPECT_NE(DropItemManager::convertDropTypeToDropData(UnitStatData(), std::make_shared<Kind>(Slot::Accessory), 1, 12, false, false, false)
                  ->currentAccessoryData,
              nullptr);
    // The kind carries 3.0 and the call passes 7.5. The drop data takes the amount passed in, not
    // the one stored in the kind.
    const auto gold = DropItemManager::convertDropTypeToDropData(UnitStatData(), std::make_shared<Kind>(Gold::Gold, 3.0), 7.5, 12, false, false, false);
    EXPECT_EQ(gold->currentWeaponData, nullptr);
    EXPECT_DOUBLE_EQ(gold->value, 7.5);
}

// A HUD that keeps its text lines with the seller's gold at the time of each.
class SaleHud : public UIWindowIngame {
    VELOR_CLASS(SaleHud)
public:
    using UIWindowIngame::setGainText;
    // Notes the line before handing it to the real HUD, together with the seller's gold at that
    // moment. This is how a test can tell whether the text came before or after the payment.
    void setGainText(const std::string& text, double value) override {
        lines.emplace_back(text, seller != nullptr ? seller->gold : 0.0);
        UIWindowIngame::setGainText(text, value);
    }
    std::vector<std::pair<std::string, double>> lines;
    // Not owned. While it is null the noted gold is 0.
    DataManager::CharacterData* seller = nullptr;
};

// The table case's piece, obtained by the receiver, then offered to autoSellEvent.
class DropAutoSellTest : public DropItemTableTest {
protected:
    void SetUp() override {
        DropItemTableTest::SetUp();
        drops = &scene().createObject("Drops").addComponent<DropItemManager>();
        // The fixture's HUD gives way to one that notes the gold at each line.
        engine::GameObject::destroy(&hud->gameObject());
        // The old HUD has just been destroyed, so the fixture's pointer to it must not be kept.
        hud = nullptr;
        sales = &scene().createObject("SaleHud").addComponent<SaleHud>();
        sales->open(true);
        sales->seller = me.get();
        // The source captures this fixture, and time moves only when a test changes the clock.
        // That makes the 180 s waits exact and independent of real time.
        engine::Time::setRealtimeSource([this] { return clock; });
        for (bool* on : {&me->isEquipmentAutoSellForCGrade, &me->isEquipmentAutoSellForBGrade}) *on = true;
        // Both grades start with every switch on, so a refusal in a test comes from the auto
        // level, the wait or the piece, unless the test turns a switch off itself.
        for (auto* switches : {&me->autoSellSlotStateForCGrade, &me->autoSellSlotStateForBGrade}) {
            *switches = std::make_shared<record::OrderedMap<Slot, bool>>();
            for (Slot slot : {Slot::Weapon, Slot::Armor, Slot::Accessory}) (**switches)[slot] = true;
        }
    }
    void TearDown() override {
        // Cleared before the base tear-down, because the installed function reads a member of this
        // fixture and would outlive it.
        engine::Time::setRealtimeSource({});
        DropItemTableTest::TearDown();
    }
    // Obtains a fresh piece and offers it; true when it was sold.
    bool offer(Grade grade, const std::function<void(DataManager::ArmorInventoryData&)>& change = {}) {
        auto piece = std::make_shared<DataManager::ArmorInventoryData>(ArmorManagerTypes::ArmorTypeData::ArmorSlotType::Cape,
                                                                       ArmorManagerTypes::ArmorTypeData::ArmorType::King,
                                                                       ArmorManagerTypes::ArmorTypeData::ArmorAttributeType::Cure, grade);
        InventoryManager::setItemIndex(*piece, false);
        // Applied before the piece is obtained and offered, so the sale decision sees the changed
        // piece.
        if (change) change(*piece);
        // Must succeed for the result below to mean anything: a piece that was never added would
        // also be missing from the inventory and look sold.
        EXPECT_TRUE(ArmorManager::obtainArmor(*me, piece, false));
        drops->autoSellEvent(*me, piece);
        // Looks for this very object, so pieces left unsold by earlier offers do not disturb the
        // answer.
        return std::none_of(me->armorInventoryData->begin(), me->armorInventoryData->end(), [&](const auto& p) { return p == piece; });
    }
    DropItemManager* drops = nullptr;
    SaleHud* sales = nullptr;
    // In seconds. It starts below 180, so the first sale at once also shows that the wait is not
    // counted from time zero.
    double clock = 100.0;
};

// C pieces sell from level 20 with a wait of 180 s, and without one at 24. B pieces start at 25
// with a wait of their own.
TEST_F(DropAutoSellTest, TheAutoLevelSetsWhetherAndHowOftenCAndBPiecesAreSold) {
    me->setCurrentAutoLevel(19);
    EXPECT_FALSE(offer(Grade::C));
    me->setCurrentAutoLevel(20);
    EXPECT_TRUE(offer(Grade::C)) << "the first C piece at once";
    EXPECT_FALSE(offer(Grade::B)) << "no B sale below 25";
    clock += 179.0;
    EXPECT_FALSE(offer(Grade::C)) << "the next only 180 s later";
    // Exactly 180 s after the first sale, from 100 to 280: the limit itself is already enough.
    clock += 1.0;
    EXPECT_TRUE(offer(Grade::C));
    me->setCurrentAutoLevel(24);
    clock += 180.0;
    EXPECT_TRUE(offer(Grade::C));
    EXPECT_TRUE(offer(Grade::C)) << "C at 24 has no wait";
    me->setCurrentAutoLevel(25);
    // Sold although two C pieces have just gone at the same clock time, so a C sale does not start
    // the wait for B.
    EXPECT_TRUE(offer(Grade::B));
    EXPECT_FALSE(offer(Grade::B)) << "B at 25 waits 180 s";
    EXPECT_TRUE(offer(Grade::C));
    // Grade A stays even at an auto level that sells both lower grades.
    EXPECT_FALSE(offer(Grade::A));
}

// The clock stands still throughout, so the final sale of an unchanged piece proves that the
// refusals came from each case's own reason and not from a wait.
TEST_F(DropAutoSellTest, GrownAmplifiedLegendOrSwitchedOffPiecesAreNeverSoldAndTheLinePrecedesTheSale) {
    me->setCurrentAutoLevel(29);
    using Armor = DataManager::ArmorInventoryData;
    struct Case {
        std::string name;
        std::function<void(Armor&)> change;
        std::function<void()> switchOff;
    };
    // Each case breaks exactly one condition, either on the piece through change or on the
    // seller's switches through switchOff. An empty function means that side is left alone.
    for (const Case& c : {Case{"level 2", [](Armor& a) { a.level = 2; }, {}}, Case{"+1", [](Armor& a) { a.reinforcementLevel = 1; }, {}},
                          Case{"amplified",
                               [](Armor& a) { a.currentAmplificationGradeType = EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType::Rare; },
                               {}},
                          Case{"Legend", [](Armor& a) { a.currentArmorType->currentArmorType = ArmorManagerTypes::ArmorTypeData::ArmorType::Legend; }, {}},
                          Case{"the grade's switch off", {}, [this] { me->isEquipmentAutoSellForCGrade = false; }},
                          Case{"the slot's switch off", {}, [this] { (*me->autoSellSlotStateForCGrade)[Slot::Armor] = false; }}}) {
        SCOPED_TRACE(c.name);
        if (c.switchOff) c.switchOff();
        EXPECT_FALSE(offer(Grade::C, c.change));
        // Turns the switches on again, or the refusal of one case would carry over into the next
        // and into the sale at the end.
        me->isEquipmentAutoSellForCGrade = true;
        (*me->autoSellSlotStateForCGrade)[Slot::Armor] = true;
    }
    // A refused piece must not announce a sale either.
    EXPECT_TRUE(sales->lines.empty());
    const double before = me->gold;
    ASSERT_TRUE(offer(Grade::C));
    ASSERT_EQ(sales->lines.size(), 1u);
    std::string line = "<color=#EDC942>";
    line += I18NManager::Get("SOLD_C_GRADE_EQUIPMENT");
    line += "</color>";
    EXPECT_EQ(sales->lines[0].first, line);
    // The expected line is built from the same text lookup as the real one, so the words
    // themselves need this separate check.
    EXPECT_EQ(I18NManager::Get("SOLD_C_GRADE_EQUIPMENT"), "C-grade equipment sold automatically");
    // The gold noted with the line still equals the amount before the sale, while the record holds
    // more afterwards: the text is shown first and the payment follows.
    EXPECT_DOUBLE_EQ(sales->lines[0].second, before) << "the line comes before the gold";
    EXPECT_GT(me->gold, before);
}

// Goes through collectEvent as a whole: the piece enters the inventory, the weapon tab is rebuilt
// only if it is the open one, and the sale is tried in the same call.
TEST_F(DropAutoSellTest, ACollectedPieceIsObtainedWithItsOpenTabRefreshedAndMaySellAtOnce) {
    auto* window = &scene().createObject("Inventory").addComponent<UIWindowInventory>();
    window->open(true);
    window->openTab(Slot::Weapon);
    // Each call makes a new piece. A normal kill at level 12 can give neither grade B nor a Legend
    // piece, so it is always one that auto sale may take.
    const auto sword = [] {
        return DropItemManager::convertDropTypeToDropData(UnitStatData(), std::make_shared<Kind>(Slot::Weapon), 1, 12, false, false, false);
    };
    // One level below the start of auto sale, so the first sword stays and the inventory size can
    // be checked.
    me->setCurrentAutoLevel(19);
    // Logging starts after the test's own openTab call, so the one call counted is the refresh
    // made by collecting.
    StandInCallLog::start();
    drops->collectEvent(*me, *sword());
    EXPECT_EQ(std::count(StandInCallLog::calls().begin(), StandInCallLog::calls().end(), "UIWindowInventory::openTab(Weapon)"), 1);
    StandInCallLog::stop();
    EXPECT_EQ(me->weaponInventoryData->size(), 1u);
    // Another tab open: the weapon tab is not rebuilt.
    window->openTab(Slot::Etc);
    StandInCallLog::start();
    me->setCurrentAutoLevel(20);
    drops->collectEvent(*me, *sword());
    EXPECT_EQ(std::count(StandInCallLog::calls().begin(), StandInCallLog::calls().end(), "UIWindowInventory::openTab(Weapon)"), 0);
    StandInCallLog::stop();
    // Still one: the first sword, kept at level 19, is not offered again, and only the newly
    // collected one goes.
    EXPECT_EQ(me->weaponInventoryData->size(), 1u) << "the second sold at once";
}

}  // namespace
