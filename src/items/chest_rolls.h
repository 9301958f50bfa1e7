#pragma once

#include <string_view>

#include "items/inventory_manager_types.h"

// The rules that turn a chest's rolls into a grade, a family and Legend, apart from the streams
// that draw the rolls, so that tests can give any roll.
namespace chest_rolls {

// The grade of an all-grade chest for a roll in [0, 100): going C to SR, the first grade whose
// running appear chance exceeds the roll (SR for anything past the last sum).
InventoryManagerTypes::Grade gradeForRoll(double roll);
// The chest family an equipment chest turns into for a roll in [0, 100): "WeaponChest_" below
// 33.33, "ArmorChest_" below 66.66, else "AccessoryChest_".
std::string_view familyForRoll(double roll);
// Whether a piece of the grade from that chest is Legend: the roll in [0, 100) below the grade's
// legend chance, or a chest named "_Legend".
bool isLegend(InventoryManagerTypes::InventoryConsumableItemType chest, InventoryManagerTypes::Grade grade, double legendRoll);

}  // namespace chest_rolls
