#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "characters/character_manager_types.h"
#include "core/record/enum_names.h"
#include "items/accessory_manager_types.h"
#include "items/armor_manager_types.h"
#include "items/equipment_amplification_manager_types.h"
#include "items/inventory_manager_types.h"
#include "items/weapon_manager_types.h"

// Reading item code strings: a member named by its exact name, and the seven fields of an equipment
// code string ("Sword:Ice:None:12:3:S:Epic"), read strictly and without building a piece. The three
// equipment readers and the equipment test of ItemManager::convertStringToItemData share this one
// reading.
namespace item_code_string {

// The member with exactly that name (case-sensitive), other than None and the count member (Length,
// or GameResourceType's Lenght).
template <record::NamedEnum E>
std::optional<E> memberNamed(std::string_view name) {
    if (name == "None" || name == "Length" || name == "Lenght") return std::nullopt;
    const auto value = record::enumFromName<E>(name);
    if (!value || static_cast<std::int32_t>(*value) == -1) return std::nullopt;
    return value;
}

// The fields of one family's text: class or slot, type, attribute (None when field 3 names none),
// level, reinforcement level, grade and amplification grade (None when field 7 names none).
template <class Head, class Type, class Attribute>
struct Fields {
    Head head{};
    Type type{};
    Attribute attribute{};
    int level = 1;
    int reinforcementLevel = 0;
    InventoryManagerTypes::Grade grade = InventoryManagerTypes::Grade::None;
    EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType amplification =
        EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType::None;
};

using WeaponKind = WeaponManagerTypes::WeaponTypeData;
using ArmorKind = ArmorManagerTypes::ArmorTypeData;
using AccessoryKind = AccessoryManagerTypes::AccessoryTypeData;
using WeaponFields = Fields<WeaponKind::WeaponClassType, WeaponKind::WeaponType, WeaponKind::WeaponAttributeType>;
using ArmorFields = Fields<ArmorKind::ArmorSlotType, ArmorKind::ArmorType, ArmorKind::ArmorAttributeType>;
using AccessoryFields = Fields<AccessoryKind::AccessorySlotType, AccessoryKind::AccessoryType, AccessoryKind::AccessoryAttributeType>;

// The fields of a weapon text for a character of that job (a field 1 containing "MyWeapon" takes the
// job's class), of an armour text, of an accessory text; nothing when the text is none of that
// family. A text whose field 1 names the family but which is refused otherwise (fewer than seven
// fields, a level or reinforcement that is no decimal integer or lies outside 1 to the highest level
// or 0 to the highest reinforcement, an unknown type or grade) is logged as an error with the text.
std::optional<WeaponFields> readWeapon(CharacterManagerTypes::CharacterType job, std::string_view text);
std::optional<ArmorFields> readArmor(std::string_view text);
std::optional<AccessoryFields> readAccessory(std::string_view text);

// Whether one of the three families reads the text (the weapon for that job).
bool isEquipmentCodeString(CharacterManagerTypes::CharacterType job, std::string_view text);

}  // namespace item_code_string
