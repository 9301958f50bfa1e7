/*
 * Implements how weapons are found, obtained, equipped, named and drawn, mostly by handing the
 * weapon types, lists and text prefixes to the shared equipment_lists helpers. Functions that
 * change a character work on the record passed in and leave saving to the caller. equipWeapon adds
 * the weapon's own rule, the match between class and job, which rests on the two switches below.
 * Icons are the exception to the static style: they live in a list on the manager instance, which
 * setDefaultSprites has to fill before getWeaponIcon can find one.
 */
#include "items/weapon_manager.h"

#include "characters/character_manager.h"
#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "items/equipment_lists.h"
#include "modes/quest_manager.h"
#include "units/character_object.h"
#include "ui/framework/ui_window_dialog.h"
#include "units/unit_stat_data.h"

namespace {
using CharacterType = CharacterManagerTypes::CharacterType;
}  // namespace

WeaponManager::Weapon WeaponManager::getWeaponData(const DataManager::CharacterData& record, std::int64_t itemIndex) {
    return equipment_lists::findPiece(record.weaponInventoryData, itemIndex);
}

void WeaponManager::setDefaultSprites() {
    weaponIconList = equipment_lists::atlasIcons<WeaponIconData, WeaponTypeData, WeaponClassType, WeaponTypeData::WeaponType,
                                                 WeaponAttributeType>("WeaponIcon_");
}

bool WeaponManager::obtainWeapon(DataManager::CharacterData& record, const Weapon& weapon, bool ignoreInventoryCount) {
    return equipment_lists::appendPiece(record, record.weaponInventoryData, weapon, ignoreInventoryCount);
}

void WeaponManager::equipWeapon(DataManager::CharacterData& record, const Weapon& weapon) {
    // A null weapon skips the ownership and job checks and goes straight to wear, which then takes
    // the worn weapon off.
    if (weapon != nullptr) {
        if (!equipment_lists::holds(record.weaponInventoryData, weapon)) return;
        // A weapon without a kind gets class None, which maps to job None and so fails the check
        // below for a Warrior, Archer or Wizard.
        const WeaponClassType weaponClass = weapon->currentWeaponType ? weapon->currentWeaponType->currentWeaponClassType : WeaponClassType::None;
        if (getCharacterWeaponType(weaponClass) != record.characterType) {
            if (record.isMine) UIWindowDialog::openSimpleDialog("CANNOT_EQUIP_WEAPON", true);
            return;
        }
        // Counted after both checks, so a refused weapon does not advance the quest, and neither
        // does taking a weapon off.
        if (record.isMine) QuestManager::increaseQuestValue(record, QuestManager::QuestType::EquipWeapon, false);
    }
    equipment_lists::wear(record.weaponInventoryData, record.equippedWeaponDataIndex, weapon);
    // This must follow wear, because the stats are worked out from the weapon now in the slot. A
    // record without a character object in the scene just skips the refresh.
    if (CharacterObject* character = CharacterManager::getCharacterObjectByData(record)) character->refreshCharacterStat();
}

// The inverse of getCharacterWeaponType; a new job or class needs its pair in both switches, or
// equipWeapon will refuse its weapons.
WeaponManager::WeaponClassType WeaponManager::getWeaponClassTypeByCharacterType(CharacterType characterType) {
    switch (characterType) {
        case CharacterType::Warrior: return WeaponClassType::Sword;
        case CharacterType::Archer: return WeaponClassType::Bow;
        case CharacterType::Wizard: return WeaponClassType::Ord;
        default: return WeaponClassType::None;
    }
}

CharacterType WeaponManager::getCharacterWeaponType(WeaponClassType weaponClassType) {
    switch (weaponClassType) {
        case WeaponClassType::Sword: return CharacterType::Warrior;
        case WeaponClassType::Bow: return CharacterType::Archer;
        case WeaponClassType::Ord: return CharacterType::Wizard;
        default: return CharacterType::None;
    }
}

WeaponManager::WeaponAttributeType WeaponManager::getRandomAttribute(const RandomRange& random) {
    // Length is 4 and no attribute itself, so the range passed in has to leave out its upper
    // bound: results 0 to 3 give Will to Snipe.
    return static_cast<WeaponAttributeType>(random(0, static_cast<int>(WeaponAttributeType::Length)));
}

WeaponManager::WeaponAttributeType WeaponManager::getRandomAttribute(DataManager::ConsumableInventoryData& chestData) {
    // The cast to int cuts off a fraction, so a draw of 2.7 would become 2, Destroy. The bound 4
    // is written out and has to follow the enum if an attribute is added.
    return static_cast<WeaponAttributeType>(static_cast<int>(chestData.lotteryRandomForAttribute.getRandomValue(0, 4)));
}

std::vector<std::shared_ptr<DataManager::InventoryData>> WeaponManager::getTotalWeaponDataListForUse(const DataManager::CharacterData& record,
                                                                                                     InventoryManagerTypes::Grade grade,
                                                                                                     const Weapon& exceptData, bool withLegend) {
    // exceptData is matched by pointer, so another piece with equal values is still offered. A
    // piece without a kind counts as not Legend.
    return equipment_lists::materialPieces(
        record.weaponInventoryData, grade, withLegend, [&](const Weapon& piece) { return piece == exceptData; },
        [](const DataManager::WeaponInventoryData& piece) {
            return piece.currentWeaponType != nullptr && piece.currentWeaponType->currentWeaponType == WeaponTypeData::WeaponType::Legend;
        });
}

std::string WeaponManager::getWeaponAttributeName(WeaponAttributeType attribute) {
    return equipment_lists::numberedText("WEAPON_ATTRIBUTE_", static_cast<int>(attribute));
}

// A Legend Sword with Vampire reads WEAPON_TYPE_4, fills it with the text of WEAPON_CLASS_1 and
// ends with the text of WEAPON_ATTRIBUTE_2, as the enums count from 0 and the keys from 1.
std::string WeaponManager::getWeaponName(const WeaponTypeData& typeData) {
    const std::string className = equipment_lists::numberedText("WEAPON_CLASS_", static_cast<int>(typeData.currentWeaponClassType));
    return Util::Format(equipment_lists::numberedText("WEAPON_TYPE_", static_cast<int>(typeData.currentWeaponType)), className) + " : " +
           getWeaponAttributeName(typeData.currentWeaponAttributeType);
}

std::shared_ptr<const engine::Sprite> WeaponManager::getWeaponIcon(const WeaponTypeData& typeData) {
    const WeaponManager* manager = instance();
    return manager != nullptr ? equipment_lists::lastIcon(manager->weaponIconList, &WeaponIconData::weaponData, typeData) : nullptr;
}
