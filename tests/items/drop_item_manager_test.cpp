#include "items/drop_item_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "data/save_records.h"
#include "engine/util/random.h"
#include "items/inventory_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "support/headless_fixture.h"
#include "support/listed_character.h"
#include "units/character_object.h"
#include "units/unit_stat_data.h"

namespace {

using Gold = GameResourcesManagerTypes::GameResourceType;
using Etc = InventoryManagerTypes::InventoryEtcItemType;
using Monster = MonsterManagerTypes::MonsterType;

TEST(DropItemGold, TheKillsGoldComesInTheDrawnNumberOfEqualPilesThenTheKindsBootyByItsChance) {
    using Skin = CharacterSkinManagerTypes::CharacterSkinType;
    struct Case {
        std::string name;
        int piles;
        double goldGain;
        bool isAIRefresh;
        int bootyRoll;
        bool isBoss;
        Skin skin;
        std::size_t golds;
        std::size_t booties;
    };
    constexpr std::int64_t level = 120;
    for (const Case& c : {
             Case{"one pile", 1, 0.0, false, 75, false, Skin::Normal, 1, 0},
             Case{"two piles", 2, 0.0, false, 75, false, Skin::Normal, 2, 0},
             Case{"two piles with 50 % gold gain", 2, 50.0, false, 99, false, Skin::Normal, 2, 0},
             Case{"background hunting drops no gold", 2, 50.0, true, 75, false, Skin::Normal, 0, 0},
             Case{"the booty below 75", 1, 0.0, false, 74, false, Skin::Normal, 1, 1},
             Case{"the booty in background hunting", 1, 0.0, true, 0, false, Skin::Normal, 0, 1},
             Case{"a pirate's two more from a boss", 1, 0.0, false, 74, true, Skin::Pirate, 1, 3},
             Case{"a pirate's two more without the booty", 1, 0.0, false, 75, true, Skin::Pirate, 1, 2},
             Case{"nothing more from a normal monster", 1, 0.0, false, 74, false, Skin::Pirate, 1, 1},
         }) {
        SCOPED_TRACE(c.name);
        engine::Random::setSeed(11);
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
        std::vector<std::pair<int, int>> asked;
        const auto kinds = DropItemManager::getMonsterDropItemTypeList(Monster::Mushroom, receiver, stat, level, false, c.isBoss, c.isAIRefresh,
                                                                       [&](int min, int max) {
                                                                           asked.emplace_back(min, max);
                                                                           return min == 1 ? c.piles : c.bootyRoll;
                                                                       });
        ASSERT_EQ(kinds.size(), c.golds + c.booties);
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const auto& kind = kinds[i];
            if (i < c.golds) {
                EXPECT_EQ(kind->gameResourcesType, Gold::Gold);
                EXPECT_EQ(kind->inventorySlotType, InventoryManagerTypes::InventorySlotType::None);
                EXPECT_DOUBLE_EQ(kind->resourcesValue, total / c.piles);
            } else {
                EXPECT_EQ(kind->gameResourcesType, Gold::None);
                EXPECT_EQ(kind->etcType, Etc::Booty_Mushroom);
            }
        }
        std::vector<std::pair<int, int>> rollsAsked;
        if (!c.isAIRefresh) rollsAsked.emplace_back(1, 3);
        rollsAsked.emplace_back(0, 100);
        EXPECT_EQ(asked, rollsAsked);
    }
}

// An account with an own character and a monster on the field, and the drop manager.
class DropItemManagerTest : public test::HeadlessTest {
protected:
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

    DropItemManager* drops = nullptr;
    std::shared_ptr<DataManager::CharacterData> owner;
    MonsterObject* monster = nullptr;
};

TEST_F(DropItemManagerTest, ADropIsCreditedAtOnceToAnOwnerOnTheField) {
    const auto stranger = std::make_shared<DataManager::CharacterData>(CharacterManagerTypes::CharacterType::Archer, "Away");
    struct Case {
        std::string name;
        std::shared_ptr<DataManager::CharacterData> who;
        bool withMonster;
        bool spawned;
    };
    for (const Case& c : {Case{"owner on the field", owner, true, true}, Case{"owner not on the field", stranger, true, false},
                          Case{"no owner", nullptr, true, false}, Case{"no monster", owner, false, false}}) {
        SCOPED_TRACE(c.name);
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
        EXPECT_DOUBLE_EQ(stranger->gold, 0.0);
        EXPECT_EQ(InventoryManager::getEtcItemCount(*stranger, Etc::Booty_Mushroom), 0);
    }
}

TEST_F(DropItemManagerTest, CollectingCutsItemAmountsToWholeCountsWithinTheIntRange) {
    struct Case {
        std::string name;
        int held;
        double value;
        int after;
    };
    for (const Case& c : {Case{"a whole count", 2, 3.0, 5}, Case{"a fraction is cut", 2, 3.9, 5}, Case{"below one credits nothing", 2, 0.5, 2},
                          Case{"a negative amount credits nothing", 2, -4.0, 2},
                          Case{"a huge amount stops at the int maximum", 2, 1e15, INT_MAX}}) {
        SCOPED_TRACE(c.name);
        owner->etcInventoryData->clear();
        owner->etcInventoryData->push_back(std::make_shared<DataManager::EtcInventoryData>(Etc::Jewelry, c.held));
        drops->collectEvent(*owner, DropItemManager::DropItemData(std::make_shared<DropItemManager::DropItemDataType>(Etc::Jewelry), c.value));
        EXPECT_EQ(InventoryManager::getEtcItemCount(*owner, Etc::Jewelry), c.after);
    }
}

}  // namespace
