#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "characters/ai_item_services.h"
#include "characters/ai_manager.h"
#include "core/stand_in_call_log.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"

namespace test {

// The item operations of a simulated player's growth, working on the record in a plain way: a
// sale removes the piece for salePrice gold, a level-up feeds materialExp per material against
// levelExp per level (paying as the game does), a promotion raises the grade of a capped piece,
// a reinforcement adds a level, an amplification uses a stone and gives Rare, equipping is the
// game's own. With refuseAll each refuses and changes nothing, equipping too. Every call is kept
// in the stand-ins' call log as "Class::method(name, item index[, materials])", the log running for
// the fake's life; the fake stands in for the item services until it is dropped.
class ItemServicesFake : public AIItemServices {
public:
    ItemServicesFake() { StandInCallLog::start(); }
    ~ItemServicesFake() override { StandInCallLog::stop(); }

    bool refuseAll = false;
    // A sale throws, as a fault inside a growth step would.
    bool throwOnSale = false;
    // Fighting power of pieces by item index (0 for the others).
    std::map<std::int64_t, double> power;
    double levelExp = 100.0;
    double materialExp = 100.0;
    double salePrice = 10.0;

    // The logged calls of one operation ("InventoryManager::sellInventoryItem"), in order.
    static std::vector<std::string> callsOf(std::string_view operation) {
        std::vector<std::string> found;
        const std::string prefix = std::string(operation) + "(";
        for (const auto& call : StandInCallLog::calls())
            if (call.starts_with(prefix)) found.push_back(call);
        return found;
    }

    void sellInventoryItem(DataManager::CharacterData& record, const std::shared_ptr<DataManager::InventoryData>& piece) override {
        StandInCallLog::record("InventoryManager::sellInventoryItem", record.characterName, piece->itemIndex);
        if (throwOnSale) throw std::runtime_error("the sale failed");
        if (refuseAll) return;
        InventoryManager::removeInventoryData(record, piece, false);
        record.gold += salePrice;
    }
    bool levelUpEquipment(DataManager::CharacterData& record, const Equipment& piece, const InventoryDataList& materials) override {
        std::string names;
        for (const auto& m : materials) names += (names.empty() ? "" : " ") + std::to_string(m->itemIndex);
        StandInCallLog::record("InventoryManager::levelUpEquipment", record.characterName, piece->itemIndex, names);
        if (refuseAll) return false;
        const double gained = materialExp * static_cast<double>(materials.size());
        for (const auto& m : materials) InventoryManager::removeInventoryData(record, m, false);
        record.gold -= InventoryManager::getLevelUpPrice(gained);
        piece->currentExp += gained;
        while (piece->currentExp >= levelExp && piece->level < InventoryManager::getEquipmentMaxLevel()) {
            piece->currentExp -= levelExp;
            ++piece->level;
        }
        return true;
    }
    bool promotionEquipment(DataManager::CharacterData& record, const Equipment& piece) override {
        StandInCallLog::record("InventoryManager::promotionEquipment", record.characterName, piece->itemIndex);
        if (refuseAll || piece->currentGrade >= Grade::SR || piece->level < InventoryManager::getEquipmentMaxLevel()) return false;
        piece->currentGrade = static_cast<Grade>(static_cast<int>(piece->currentGrade) + 1);
        piece->level = 1;
        piece->currentExp = 0.0;
        return true;
    }
    bool reinforcementEquipment(DataManager::CharacterData& record, const Equipment& piece) override {
        StandInCallLog::record("InventoryManager::reinforcementEquipment", record.characterName, piece->itemIndex);
        if (refuseAll) return false;
        ++piece->reinforcementLevel;
        return true;
    }
    bool tryAmplification(DataManager::CharacterData& record, const Equipment& piece) override {
        StandInCallLog::record("EquipmentAmplificationManager::tryAmplification", record.characterName, piece->itemIndex);
        if (refuseAll) return false;
        InventoryManager::consumeEtcItem(record, InventoryManagerTypes::InventoryEtcItemType::EquipmentAmplificationStone, 1, false);
        piece->currentAmplificationGradeType = EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType::Rare;
        return true;
    }
    double getEquipmentLevelUpTotalExp(const DataManager::EquipmentInventoryData&) override { return levelExp; }
    double getEquipmentLevelUpTotalExp(Grade, int) override { return levelExp; }
    double getCalculatedLevelUpMaterialExp(const DataManager::CharacterData&, const DataManager::InventoryData&) override { return materialExp; }
    double getRealFightingPower(const DataManager::CharacterData&, const DataManager::WeaponInventoryData& weapon) override {
        return powerOf(weapon);
    }
    double getRealFightingPower(const DataManager::CharacterData&, const DataManager::ArmorInventoryData& armor) override {
        return powerOf(armor);
    }
    double getRealFightingPower(const DataManager::CharacterData&, const DataManager::AccessoryInventoryData& accessory) override {
        return powerOf(accessory);
    }
    void equipWeapon(DataManager::CharacterData& record, const Weapon& weapon) override {
        StandInCallLog::record("WeaponManager::equipWeapon", record.characterName, weapon->itemIndex);
        if (!refuseAll) AIItemServices::equipWeapon(record, weapon);
    }
    void equipArmor(DataManager::CharacterData& record, ArmorSlotType slotType, const Armor& armor) override {
        StandInCallLog::record("ArmorManager::equipArmor", record.characterName, slotType, armor->itemIndex);
        if (!refuseAll) AIItemServices::equipArmor(record, slotType, armor);
    }
    void equipAccessory(DataManager::CharacterData& record, AccessorySlotType slotType, const Accessory& accessory, int slotIndex) override {
        StandInCallLog::record("AccessoryManager::equipAccessory", record.characterName, slotType, accessory->itemIndex, slotIndex);
        if (!refuseAll) AIItemServices::equipAccessory(record, slotType, accessory, slotIndex);
    }

private:
    double powerOf(const DataManager::InventoryData& piece) const {
        const auto found = power.find(piece.itemIndex);
        return found != power.end() ? found->second : 0.0;
    }
};

// Puts a fake in place of the growth's item services for the holder's life.
class ScopedItemServicesFake {
public:
    ScopedItemServicesFake() : fake_(std::make_shared<ItemServicesFake>()) { AIManager::setItemServices(fake_); }
    ~ScopedItemServicesFake() { AIManager::setItemServices(nullptr); }
    ScopedItemServicesFake(const ScopedItemServicesFake&) = delete;
    ScopedItemServicesFake& operator=(const ScopedItemServicesFake&) = delete;

    ItemServicesFake* operator->() const { return fake_.get(); }
    ItemServicesFake& operator*() const { return *fake_; }

private:
    std::shared_ptr<ItemServicesFake> fake_;
};

}  // namespace test
