#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "monsters/monster_manager.h"
#include "online/plugin_manager.h"
#include "support/headless_fixture.h"
#include "support/recording_saves.h"
#include "support/skill_fixture.h"
#include "ui/items/ui_window_forge.h"
#include "ui/items/ui_window_item_result.h"

namespace {

using Etc = InventoryManagerTypes::InventoryEtcItemType;
using Slot = InventoryManagerTypes::InventorySlotType;
using Grade = InventoryManagerTypes::Grade;
using Monster = MonsterManager::MonsterType;
using Weapon = WeaponManagerTypes::WeaponTypeData;
using Armor = ArmorManagerTypes::ArmorTypeData;
using Accessory = AccessoryManagerTypes::AccessoryTypeData;

// Whole-percent roll values: the draw in [0, 10^7) that gives percent p, at its lowest and highest.
int percentLow(int p) { return p * 100000; }
int percentHigh(int p) { return p * 100000 + 99999; }

// Answers the draws in the given order and checks that each lies in the range asked; once they run
// out every draw answers its lower bound.
class Rolls {
public:
    explicit Rolls(std::vector<int> values = {}) : m_values(values.begin(), values.end()) {}
    void add(int value, int times) { m_values.insert(m_values.end(), static_cast<std::size_t>(times), value); }
    RandomRange range() {
        return [this](int min, int max) {
            if (m_values.empty()) return min;
            const int value = m_values.front();
            m_values.pop_front();
            EXPECT_GE(value, min);
            EXPECT_LT(value, max);
            return value;
        };
    }
    std::size_t left() const { return m_values.size(); }

private:
    std::deque<int> m_values;
};

TEST(MonsterManagerBootyMix, PriceAndPiecesPerMix) {
    struct Case {
        Etc booty;
        int mixes;
        double price;
        int pieces;
    };
    for (const Case& c : {Case{Etc::Booty_KingScorpion, 3, 37500.0, 15}, Case{Etc::Booty_Mushroom, 3, 6000.0, 300},
                          Case{Etc::Booty_KingMushroom, 1, 10000.0, 5}, Case{Etc::Booty_SteelMammoth, 1, 11250.0, 5},
                          Case{Etc::Booty_KingHermitCrab, 1, 13750.0, 5}, Case{Etc::Booty_KingSlime, 2, 30000.0, 10},
                          Case{Etc::Booty_WildGinseng, 11, 22000.0, 1100},
                          // Items that are no booty count as normal booty.
                          Case{Etc::SoulStone_KingSlime, 2, 4000.0, 200}, Case{Etc::None, 1, 2000.0, 100}}) {
        SCOPED_TRACE(static_cast<int>(c.booty));
        EXPECT_EQ(MonsterManager::getBootyMixPrice(c.booty, c.mixes), c.price);
        EXPECT_EQ(MonsterManager::getRequireBootyCount(c.booty, c.mixes), c.pieces);
        EXPECT_EQ(MonsterManager::getRequireBootyCount(c.booty), c.pieces / c.mixes);
    }
    // A count no inventory could take stays whole: the pieces stop at the int maximum.
    EXPECT_EQ(MonsterManager::getRequireBootyCount(Etc::Booty_Mushroom, INT_MAX), INT_MAX);
    EXPECT_EQ(MonsterManager::getBootyMixPrice(Etc::Booty_KingSlime, INT_MAX), 15000.0 * INT_MAX);
}

TEST(MonsterManagerBootyMix, ResultKindsFollowTheWholePercentRolls) {
    struct Case {
        const char* name;
        Etc booty;
        std::vector<int> rolls;
        Slot slot;
        Etc etc;  // the etc result (None for equipment)
        double amount;
    };
    const std::vector<Case> cases = {
        // r1 30 is still equipment for a boss's booty, 31 is not; for normal booty 7 and 8. Then the
        // family roll: 0 weapon, 1 armour, 2 accessory.
        {"boss r1 30", Etc::Booty_KingScorpion, {percentHigh(30), 0}, Slot::Weapon, Etc::None, 0.0},
        {"normal r1 7", Etc::Booty_Mushroom, {percentHigh(7), 1}, Slot::Armor, Etc::None, 0.0},
        {"normal r1 0", Etc::Booty_Mushroom, {0, 2}, Slot::Accessory, Etc::None, 0.0},
        // r2 up to 15 (boss) or 5: a vault item, drawn from the etc values (0 the weapon scroll).
        {"boss r2 15", Etc::Booty_KingScorpion, {percentLow(31), percentHigh(15), 0, 3}, Slot::Etc, Etc::WeaponReinforcementScroll, 3.0},
        {"normal r2 5", Etc::Booty_Mushroom, {percentLow(8), percentHigh(5), static_cast<int>(Etc::Trap), 1}, Slot::Etc, Etc::Trap, 1.0},
        // Up to 25 (boss) or 15: the kind's soul stone.
        {"boss r2 16", Etc::Booty_KingScorpion, {percentLow(31), percentLow(16), 2}, Slot::Etc, Etc::SoulStone_KingScorpion, 2.0},
        {"boss r2 25", Etc::Booty_KingScorpion, {percentLow(99), percentHigh(25), 1}, Slot::Etc, Etc::SoulStone_KingScorpion, 1.0},
        {"normal r2 6", Etc::Booty_Mushroom, {percentLow(8), percentLow(6), 3}, Slot::Etc, Etc::SoulStone_Mushroom, 3.0},
        {"normal r2 15", Etc::Booty_Mushroom, {percentLow(8), percentHigh(15), 3}, Slot::Etc, Etc::SoulStone_Mushroom, 3.0},
        // Above: a booty drawn among the 55 booty items in order.
        {"boss r2 26", Etc::Booty_KingScorpion, {percentLow(31), percentLow(26), 0, 2}, Slot::Etc, Etc::Booty_Mushroom, 2.0},
        {"normal r2 16", Etc::Booty_Mushroom, {percentLow(8), percentLow(16), 54, 1}, Slot::Etc, Etc::Booty_KingSlime, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rolls rolls(c.rolls);
        const DropItemManager::DropItemData result = MonsterManager::getRandomInventoryData(c.booty, rolls.range());
        ASSERT_NE(result.dropItemTypeData, nullptr);
        EXPECT_EQ(result.dropItemTypeData->inventorySlotType, c.slot);
        EXPECT_EQ(result.dropItemTypeData->etcType, c.etc);
        EXPECT_EQ(result.currentWeaponData != nullptr, c.slot == Slot::Weapon);
        EXPECT_EQ(result.currentArmorData != nullptr, c.slot == Slot::Armor);
        EXPECT_EQ(result.currentAccessoryData != nullptr, c.slot == Slot::Accessory);
        if (c.slot == Slot::Etc) {
            EXPECT_EQ(result.value, c.amount);
            EXPECT_EQ(rolls.left(), 0u);
        }
    }
}

TEST(MonsterManagerBootyMix, TheVaultItemDrawsAgainAndGivesUpOnABooty) {
    // The raid ticket cannot go into the vault: the draw goes on to the next value.
    Rolls again({percentLow(50), percentLow(0), static_cast<int>(Etc::BossRaidTicket), static_cast<int>(Etc::Jewelry), 1});
    auto result = MonsterManager::getRandomInventoryData(Etc::Booty_Mushroom, again.range());
    EXPECT_EQ(result.dropItemTypeData->etcType, Etc::Jewelry);
    // Only unstorable values for every draw allowed: a booty instead, and the game goes on.
    Rolls never({percentLow(50), percentLow(0)});
    never.add(static_cast<int>(Etc::ChangeJobStone), MonsterManager::bootyMixSafeItemMaxDraws);
    never.add(3, 1);  // the booty drawn: the fourth
    never.add(2, 1);  // its amount
    result = MonsterManager::getRandomInventoryData(Etc::Booty_Mushroom, never.range());
    EXPECT_EQ(result.dropItemTypeData->etcType, Etc::Booty_WaterSlime);
    EXPECT_EQ(result.value, 2.0);
    EXPECT_EQ(never.left(), 0u);
}

class MonsterManagerBootyPieceTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        DataManager::currentGameData = std::make_shared<DataManager::GameData>();
        DataManager::currentGameData->currentInventoryItemIdex = 40;
    }
};

TEST_F(MonsterManagerBootyPieceTest, PiecesAreLegendBelowTheKindOver74PercentAndTakeFreshIndexes) {
    // KingSlime (54) makes Legend below 54 / 74 = 0.7297 %: a roll of 0.72 does, 0.73 does not;
    // Mushroom (0) never does.
    struct Case {
        Monster kind;
        int legendRoll;
        bool legend;
    };
    std::int64_t index = 40;
    for (const Case& c : {Case{Monster::KingSlime, 72, true}, Case{Monster::KingSlime, 73, false}, Case{Monster::Mushroom, 0, false},
                          Case{Monster::KingScorpion, 43, true}, Case{Monster::KingScorpion, 44, false}}) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 1000 + c.legendRoll);
        const auto with = [&c](std::vector<int> rest) {
            std::vector<int> rolls = {rest[0], c.legendRoll};
            if (!c.legend) rolls.push_back(rest[1]);
            rolls.insert(rolls.end(), rest.begin() + 2, rest.end());
            return Rolls(rolls);
        };
        // The slot or class, the Legend roll, the type when not Legend, the attribute, the grade.
        Rolls weaponRolls = with({2, 1, 3, 2});
        const auto weapon = MonsterManager::getWeaponData(c.kind, weaponRolls.range());
        EXPECT_EQ(weapon->currentWeaponType->currentWeaponClassType, Weapon::WeaponClassType::Ord);
        EXPECT_EQ(weapon->currentWeaponType->currentWeaponType, c.legend ? Weapon::WeaponType::Legend : Weapon::WeaponType::Barbari);
        EXPECT_EQ(weapon->currentWeaponType->currentWeaponAttributeType, Weapon::WeaponAttributeType::Snipe);
        EXPECT_EQ(weapon->currentGrade, Grade::A);
        EXPECT_EQ(weapon->itemIndex, index++);

        Rolls armorRolls = with({3, 3, 0, 1});
        const auto armor = MonsterManager::getArmorData(c.kind, armorRolls.range());
        EXPECT_EQ(armor->currentArmorType->currentSlotType, Armor::ArmorSlotType::Boots);
        EXPECT_EQ(armor->currentArmorType->currentArmorType, c.legend ? Armor::ArmorType::Legend : Armor::ArmorType::Hero);
        EXPECT_EQ(armor->currentArmorType->currentArmorAttributeType, Armor::ArmorAttributeType::Evade);
        EXPECT_EQ(armor->currentGrade, Grade::B);
        EXPECT_EQ(armor->itemIndex, index++);

        Rolls accessoryRolls = with({1, 0, 2, 0});
        const auto accessory = MonsterManager::getAccessoryData(c.kind, accessoryRolls.range());
        EXPECT_EQ(accessory->currentAccessoryType->currentSlotType, Accessory::AccessorySlotType::Earring);
        EXPECT_EQ(accessory->currentAccessoryType->currentAccessoryType,
                  c.legend ? Accessory::AccessoryType::Legend : Accessory::AccessoryType::CherryBlossom);
        EXPECT_EQ(accessory->currentAccessoryType->currentAccessoryAttributeType, Accessory::AccessoryAttributeType::Subsist);
        EXPECT_EQ(accessory->currentGrade, Grade::C);
        EXPECT_EQ(accessory->itemIndex, index++);
        EXPECT_EQ(weaponRolls.left() + armorRolls.left() + accessoryRolls.left(), 0u);
    }
    EXPECT_EQ(DataManager::currentGameData->currentInventoryItemIdex, index);
}

// An own character with gold and booty as the account's current one, the saves and dialogs
// recorded, and the forge and item result windows.
class MonsterManagerBootyMixTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        saves = &scene().createObject("Saves").addComponent<test::RecordingSaves>();
        scene().createObject("Resources").addComponent<GameResourcesManager>();
        dialog = &scene().createObject("Dialog").addComponent<test::AnsweringDialog>();
        dialog->isOpen = false;
        UIWindowDialog::dialogInstances().emplace_back(dialog);
        forge = &scene().createObject("Forge").addComponent<UIWindowForge>();
        itemResult = &scene().createObject("ItemResult").addComponent<UIWindowItemResult>();
        me = std::make_shared<DataManager::CharacterData>();
        me->characterName = "Hero";
        me->isMine = true;
        DataManager::currentGameData = std::make_shared<DataManager::GameData>();
        (*DataManager::currentGameData->characterDataList)[0] = me;
        DataManager::currentGameData->currentPlayingCharacterIndex = 0;
        PluginManager::startEventLog();
    }

    std::shared_ptr<DataManager::InventoryData> give(Etc type, int count) {
        InventoryManager::obtainEtcItem(*me, type, count, false, true);
        return InventoryManager::getEtcItemData(*me, type);
    }
    // Every dialog key shown, questions and notices alike.
    std::vector<std::string> dialogs() const {
        std::vector<std::string> keys;
        for (const auto& opened : dialog->opened) keys.push_back(opened.key);
        keys.insert(keys.end(), dialog->notices.begin(), dialog->notices.end());
        return keys;
    }
    std::size_t equipment() const {
        return me->weaponInventoryData->size() + me->armorInventoryData->size() + me->accessoryInventoryData->size();
    }
    bool windowsOpened() const { return forge->isOpen.value_or(false) || itemResult->isOpen.value_or(false); }

    test::RecordingSaves* saves = nullptr;
    test::AnsweringDialog* dialog = nullptr;
    UIWindowForge* forge = nullptr;
    UIWindowItemResult* itemResult = nullptr;
    std::shared_ptr<DataManager::CharacterData> me;
};

TEST_F(MonsterManagerBootyMixTest, RefusalsKeepTheBootyAndTheInventory) {
    struct Case {
        const char* name;
        Etc stack;
        int pieces;
        double gold;
        int freePlaces;
        int mixes;
        std::vector<std::string> dialogs;
        double goldAfter;
        bool logged;
    };
    const std::vector<Case> cases = {
        // No room for three new items: refused before anything is paid.
        {"full inventory", Etc::Booty_KingScorpion, 15, 37500.0, 2, 3, {"INVENTORY_FULL_DESCRIPTION"}, 37500.0, false},
        {"short of gold", Etc::Booty_KingScorpion, 15, 37499.0, 3, 3, {"NOT_ENOUGH_GOLD"}, 37499.0, false},
        // Too few pieces: refused before the gold is charged.
        {"too few pieces", Etc::Booty_KingScorpion, 14, 40000.0, 3, 3, {"NOT_ENOUGH_BOOTY"}, 40000.0, false},
        {"too few normal pieces", Etc::Booty_Mushroom, 299, 6000.0, 3, 3, {"NOT_ENOUGH_BOOTY"}, 6000.0, false},
        {"no mix", Etc::Booty_KingScorpion, 15, 37500.0, 3, 0, {}, 37500.0, false},
        {"no booty", Etc::SoulStone_KingScorpion, 15, 37500.0, 3, 3, {}, 37500.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        me->etcInventoryData->clear();
        const auto stack = give(c.stack, c.pieces);
        me->gold = c.gold;
        me->inventorySlotCount = 1 + c.freePlaces;
        dialog->opened.clear();
        dialog->notices.clear();
        saves->saves.clear();
        PluginManager::loggedEvents.clear();
        Rolls rolls;
        MonsterManager::tryMixBooty(*me, stack, c.mixes, rolls.range());
        EXPECT_EQ(dialogs(), c.dialogs);
        EXPECT_EQ(me->gold, c.goldAfter);
        EXPECT_EQ(InventoryManager::getEtcItemCount(*me, c.stack), c.pieces);
        EXPECT_EQ(me->etcInventoryData->size(), 1u);
        EXPECT_EQ(equipment(), 0u);
        EXPECT_EQ(saves->forcedSaves(), 0);
        EXPECT_FALSE(windowsOpened());
        ASSERT_EQ(PluginManager::loggedEvents.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_EQ(PluginManager::loggedEvents[0].action, "MonterBootyMix");
        }
    }
    // A stack that is no etc item, and none at all, change nothing either.
    MonsterManager::tryMixBooty(*me, std::make_shared<DataManager::WeaponInventoryData>(), 1);
    MonsterManager::tryMixBooty(*me, nullptr, 1);
    EXPECT_FALSE(windowsOpened());
}

TEST_F(MonsterManagerBootyMixTest, AMixPaysTakesThePiecesAndGrantsOneItemPerMix) {
    const auto stack = give(Etc::Booty_KingScorpion, 20);
    me->gold = 40000.0;
    // Three mixes: a weapon, the soul stone with amount 3, a booty (the first) with amount 3.
    Rolls rolls({percentLow(30), 0, 1, 9999, 0, 2, 0,  // an Ice Bow of grade C
                 percentLow(31), percentLow(20), 3, percentLow(31), percentLow(26), 0, 3});
    MonsterManager::tryMixBooty(*me, stack, 3, rolls.range());
    EXPECT_EQ(rolls.left(), 0u);
    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(me->gold, 2500.0);
    EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::Booty_KingScorpion), 5);
    ASSERT_EQ(me->weaponInventoryData->size(), 1u);
    const auto weapon = me->weaponInventoryData->front();
    EXPECT_EQ(weapon->currentWeaponType->currentWeaponClassType, Weapon::WeaponClassType::Bow);
    // An amount of 3 drawn still grants one item.
    EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::SoulStone_KingScorpion), 1);
    EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::Booty_Mushroom), 1);
    ASSERT_EQ(PluginManager::loggedEvents.size(), 1u);
    EXPECT_EQ(PluginManager::loggedEvents[0].label, "37500");
    ASSERT_FALSE(saves->saves.empty());
    EXPECT_TRUE(saves->saves.back());
    // The forge shows the same stack again, the result window the three items granted.
    EXPECT_TRUE(forge->isOpen.value_or(false));
    EXPECT_EQ(forge->currentForgeType, UIWindowForge::ForgeType::MonsterBootyMix);
    EXPECT_EQ(forge->currentInventoryData, stack);
    const auto& shown = itemResult->resultInventoryDataList;
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], weapon);
    for (const auto& [item, type] : {std::pair{shown[1], Etc::SoulStone_KingScorpion}, std::pair{shown[2], Etc::Booty_Mushroom}}) {
        const auto etc = item->currentEtcInventoryData();
        ASSERT_NE(etc, nullptr);
        EXPECT_EQ(etc->currentEtcType, type);
        EXPECT_EQ(etc->count, 1);
    }
}

TEST_F(MonsterManagerBootyMixTest, ASimulatedPlayersMixShowsNothing) {
    me->isMine = false;
    const auto stack = give(Etc::Booty_Mushroom, 100);
    me->gold = 2000.0;
    Rolls rolls({percentLow(8), percentLow(16), 5, 1});
    MonsterManager::tryMixBooty(*me, stack, 1, rolls.range());
    EXPECT_EQ(me->gold, 0.0);
    EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::Booty_Mushroom), 0);
    EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::Booty_WingedGrasshopper), 1);
    EXPECT_TRUE(PluginManager::loggedEvents.empty());
    EXPECT_EQ(saves->forcedSaves(), 0);
    EXPECT_FALSE(windowsOpened());
    // Refused for want of room: no dialog for a simulated player either.
    me->inventorySlotCount = 0;
    MonsterManager::tryMixBooty(*me, give(Etc::Booty_Mushroom, 100), 1, rolls.range());
    EXPECT_TRUE(dialogs().empty());
}

}  // namespace
