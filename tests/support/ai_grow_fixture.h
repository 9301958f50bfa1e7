#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "core/nrbf/registry.h"
#include "core/util/util_serialize.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "support/compiled_balance_fixture.h"
#include "support/temp_folder.h"

namespace test {

// Simulated players for growth steps: the compiled balance tables, a save folder of the test's
// own, and records made as the loaded ones are (listed, in totalAIPlayerData, not the player's).
class AIGrowTest : public CompiledBalanceTest {
protected:
    using Weapon = std::shared_ptr<DataManager::WeaponInventoryData>;
    using Armor = std::shared_ptr<DataManager::ArmorInventoryData>;
    using Accessory = std::shared_ptr<DataManager::AccessoryInventoryData>;
    using Grade = InventoryManagerTypes::Grade;
    using WeaponData = WeaponManagerTypes::WeaponTypeData;
    using ArmorData = ArmorManagerTypes::ArmorTypeData;
    using AccessoryData = AccessoryManagerTypes::AccessoryTypeData;

    void SetUp() override {
        CompiledBalanceTest::SetUp();
        dataPath = std::exchange(DataManager::persistentDataPath, folder.path());
        DataManager::registerSaveRecords(nrbf::Registry::game());
        ai = &scene().createObject("AI").addComponent<AIManager>();
        scene().createObject("CharacterManager").addComponent<CharacterManager>();
    }
    void TearDown() override {
        DataManager::RandomData::setSeedSource(nullptr);
        DataManager::persistentDataPath = dataPath;
        CompiledBalanceTest::TearDown();
    }

    // A fresh simulated player of that name (replacing an earlier one) at job 1, made for Field1_3.
    static DataManager::CharacterData& player(const std::string& name, CharacterManagerTypes::CharacterType job, std::int64_t level) {
        auto record = std::make_shared<DataManager::CharacterData>(job, name);
        record->characterLevel = level;
        record->createdField = FieldManagerTypes::FieldType::Field1_3;
        record->currentFieldType = FieldManagerTypes::FieldType::Field1_3;
        DataManager::refreshCharacterData(*record);
        auto& names = *DataManager::currentGameData->totalUserNPCList;
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        AIManager::totalAIPlayerData[name] = record;
        return *record;
    }
    static void give(DataManager::CharacterData& record, InventoryManagerTypes::InventoryEtcItemType type, int count) {
        ASSERT_TRUE(InventoryManager::obtainEtcItem(record, type, count, false, true));
    }

    // Pieces with the next item index, appended to the record's lists (worn when asked).
    Weapon weapon(DataManager::CharacterData& record, WeaponData::WeaponClassType weaponClass, WeaponData::WeaponType type, int level,
                  Grade grade = Grade::C, bool worn = false) {
        auto piece = std::make_shared<DataManager::WeaponInventoryData>(weaponClass, type, WeaponData::WeaponAttributeType::Will, grade);
        append(record.weaponInventoryData, piece, level);
        if (worn) wear(record.equippedWeaponDataIndex, *piece);
        return piece;
    }
    Armor armor(DataManager::CharacterData& record, ArmorData::ArmorSlotType slot, ArmorData::ArmorType type, int level,
                std::int64_t* wornSlot = nullptr, Grade grade = Grade::C) {
        auto piece = std::make_shared<DataManager::ArmorInventoryData>(slot, type, ArmorData::ArmorAttributeType::Evade, grade);
        append(record.armorInventoryData, piece, level);
        if (wornSlot != nullptr) wear(*wornSlot, *piece);
        return piece;
    }
    Accessory accessory(DataManager::CharacterData& record, AccessoryData::AccessorySlotType slot, AccessoryData::AccessoryType type, int level,
                        std::int64_t* wornSlot = nullptr, Grade grade = Grade::C) {
        auto piece = std::make_shared<DataManager::AccessoryInventoryData>(slot, type, AccessoryData::AccessoryAttributeType::Magic, grade);
        append(record.accessoryInventoryData, piece, level);
        if (wornSlot != nullptr) wear(*wornSlot, *piece);
        return piece;
    }

    // A warrior's kit: a worn sword at the cap with a spare sword, a spare bow and a Legend sword;
    // an unworn helmet at level 5 with a spare helmet; a worn body armour at the cap with a spare one;
    // an unworn ring; a worn necklace at level 10.
    void stockEquipment(DataManager::CharacterData& record) {
        using WC = WeaponData::WeaponClassType;
        using WT = WeaponData::WeaponType;
        using AS = ArmorData::ArmorSlotType;
        using AT = ArmorData::ArmorType;
        using CS = AccessoryData::AccessorySlotType;
        using CT = AccessoryData::AccessoryType;
        weapon(record, WC::Sword, WT::Ice, 30, Grade::C, true);
        weapon(record, WC::Sword, WT::Ice, 1);
        weapon(record, WC::Bow, WT::Magic, 1);
        weapon(record, WC::Sword, WT::Legend, 1);
        armor(record, AS::Helmet, AT::Demon, 5);
        armor(record, AS::Helmet, AT::Angel, 1);
        armor(record, AS::Armor, AT::King, 30, &record.equippedArmorDataIndex);
        armor(record, AS::Armor, AT::Hero, 1);
        accessory(record, CS::Ring, CT::Gold, 1);
        accessory(record, CS::Necklace, CT::Clover, 10, &record.equippedNecklaceDataIndex);
    }

    // A deep copy of a player's record, through its save form.
    static std::shared_ptr<DataManager::CharacterData> copyOf(const DataManager::CharacterData& record) {
        std::string error;
        auto copy = Util::DeserializeFromText<DataManager::CharacterData>(
            Util::SerializeToText(AIManager::getAIPlayerData(record.characterName)), "not a character", error);
        EXPECT_TRUE(copy) << error;
        return copy;
    }
    // The same pieces with the same values, in the same order, worn in the same slots.
    static void expectSameEquipment(const DataManager::CharacterData& now, const DataManager::CharacterData& before) {
        const auto same = [](const auto& a, const auto& b) {
            ASSERT_EQ(a->size(), b->size());
            for (std::size_t i = 0; i < a->size(); ++i) EXPECT_TRUE(record::equals(*(*a)[i], *(*b)[i])) << "piece " << i;
        };
        same(now.weaponInventoryData, before.weaponInventoryData);
        same(now.armorInventoryData, before.armorInventoryData);
        same(now.accessoryInventoryData, before.accessoryInventoryData);
        const auto slots = [](const DataManager::CharacterData& c) {
            return std::vector<std::int64_t>{c.equippedWeaponDataIndex,   c.equippedHelmetDataIndex,   c.equippedArmorDataIndex,
                                             c.equippedCapeDataIndex,     c.equippedBootsDataIndex,    c.equippedNecklaceDataIndex,
                                             c.equippedEarringData1Index, c.equippedEarringData2Index, c.equippedRingData1Index,
                                             c.equippedRingData2Index};
        };
        EXPECT_EQ(slots(now), slots(before));
    }

    // Makes every new random stream start where its first draw in [0, 100) satisfies the test.
    static void seedNewStreamsWhere(const std::function<bool(double)>& wanted) {
        for (std::uint32_t word = 1;; word += 7919u) {
            DataManager::RandomData::setSeedSource([word] { return word; });
            if (wanted(DataManager::RandomData().getRandomValue(0, 100))) return;
        }
    }

    // One step of the rolling save, on the next listed player.
    bool rollingSaveStep() {
        BalanceManager::isLoaded = true;
        DataManager::isLoadedData = true;
        AIManager::isLoadedAllUserNPCData = true;
        const int before = DataManager::currentGameData->lastSavedAIPlayerIndex;
        ai->m_timerForSaveAIPlayerData = AIManager::autoSaveIntervalTime;
        ai->onFrame();
        return DataManager::currentGameData->lastSavedAIPlayerIndex != before;
    }

    TempFolder folder;
    std::string dataPath;
    AIManager* ai = nullptr;

private:
    template <class List, class Piece>
    void append(List& list, const std::shared_ptr<Piece>& piece, int level) {
        piece->itemIndex = nextIndex++;
        piece->level = level;
        list->push_back(piece);
    }
    template <class Piece>
    static void wear(std::int64_t& slot, Piece& piece) {
        slot = piece.itemIndex;
        piece.isEquipped = true;
    }

    std::int64_t nextIndex = 1;
};

}  // namespace test
