#include <memory>
#include <optional>

#include "data/save_records.h"
#include "items/equipment_amplification_manager.h"
#include "items/inventory_manager.h"
#include "items/item_code_string.h"

namespace {

// The piece of the read fields: the family's new record with the next item index (no save), the
// fields' level and reinforcement, and its lines rolled at once for a named amplification grade.
template <class Piece, class Fields>
std::shared_ptr<Piece> buildPiece(const std::optional<Fields>& fields) {
    if (!fields) return nullptr;
    auto piece = std::make_shared<Piece>(fields->head, fields->type, fields->attribute, fields->grade);
    InventoryManager::setItemIndex(*piece, false);
    piece->level = fields->level;
    piece->reinforcementLevel = fields->reinforcementLevel;
    if (fields->amplification != EquipmentAmplificationManager::EquipmentAmplicationGradeType::None)
        EquipmentAmplificationManager::changeAmplificationOption(piece, fields->amplification);
    return piece;
}

}  // namespace

std::shared_ptr<DataManager::WeaponInventoryData> InventoryManager::calculateWeaponRewardDataFromString(
    CharacterManagerTypes::CharacterType myCharacterType, const std::string& weaponString) {
    return buildPiece<DataManager::WeaponInventoryData>(item_code_string::readWeapon(myCharacterType, weaponString));
}

std::shared_ptr<DataManager::ArmorInventoryData> InventoryManager::calculateArmorRewardDataFromString(const std::string& armorString) {
    return buildPiece<DataManager::ArmorInventoryData>(item_code_string::readArmor(armorString));
}

std::shared_ptr<DataManager::AccessoryInventoryData> InventoryManager::calculateAccessoryRewardDataFromString(const std::string& accessoryString) {
    return buildPiece<DataManager::AccessoryInventoryData>(item_code_string::readAccessory(accessoryString));
}
