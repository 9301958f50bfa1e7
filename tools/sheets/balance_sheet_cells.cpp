/*
 * Supplies the sheet reader with what is special to balance sheets: name tables for the
 * enumerations, parsers for stat and drop cells, and a range check for numbers. types() bundles
 * these as callbacks, and the small setters adapt parseStats and parseDrop to the untyped pointer
 * the reader passes. The two parsers are also usable directly, for cells that belong to no record
 * field. A failing parser fills reason and returns an empty result; file and line are left for the
 * caller to add.
 */
#include "tools/sheets/balance_sheet_cells.h"

#include <set>

#include "characters/character_manager.h"
#include "core/i18n_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/drop_item_manager.h"
#include "items/equipment_amplification_manager.h"
#include "items/inventory_manager.h"
#include "items/weapon_manager.h"
#include "modes/achievement_manager.h"
#include "modes/fever_manager.h"
#include "modes/npc_manager.h"
#include "modes/quest_manager.h"
#include "monsters/monster_manager.h"
#include "skills/skill_manager.h"
#include "tools/sheets/sheet_enum.h"
#include "tools/sheets/sheet_text.h"
#include "world/field_manager.h"
#include "world/world_manager.h"

namespace {

using BM = BalanceManager;
using StatType = StatManager::StatType;
using WT = WeaponManager::WeaponTypeData;
using AT = ArmorManager::ArmorTypeData;
using CT = AccessoryManager::AccessoryTypeData;
using sheet::enumOf;
using sheet::parseDouble;
using sheet::split;
using sheet::trim;

// Builds one entry per listed enumeration, holding the short name for messages and the function
// that turns a cell into a value. The fold expression runs emplace once per type, and a type
// listed twice keeps its first entry.
template <record::NamedEnum... E>
std::unordered_map<std::type_index, SheetReader::EnumNames> makeEnumNames() {
    std::unordered_map<std::type_index, SheetReader::EnumNames> m;
    (m.emplace(typeid(E), SheetReader::EnumNames{sheet::shortTypeName<E>(), &sheet::enumValue<E>}), ...);
    return m;
}

// Numbers are not negative (a target level may be -1 for none); a chance is 0 to 100.
bool checkNumber(const std::string& column, double value, std::string_view cell, std::string& reason) {
    // The range hangs on the column's name alone. A number column whose name ends in "Chance" is
    // capped at 100 without further registration, and renaming such a column lifts the cap. So 120
    // fails in a column named "dropChance" but passes in one named "amount".
    const bool isChance = column.ends_with("Chance");
    const double low = column == "targetLevel" ? -1.0 : 0.0;
    if (value < low || (isChance && value > 100.0)) {
        reason = "out of range: " + std::string(cell) + (isChance ? " (a chance is 0 to 100)" : " (must not be negative)");
        return false;
    }
    return true;
}

// The pointer must address a shared_ptr to StatData, because the cast cannot check it. The field
// is assigned only after the whole cell has parsed, so a bad cell leaves it untouched.
bool setStats(void* at, std::string_view cell, std::string& reason) {
    auto stats = BalanceSheetCells::parseStats(cell, reason);
    if (!stats) return false;
    *static_cast<std::shared_ptr<BM::StatData>*>(at) = std::make_shared<BM::StatData>(std::move(*stats));
    return true;
}

// Same contract as setStats, for a field that holds a shared_ptr to a drop kind.
bool setDrop(void* at, std::string_view cell, std::string& reason) {
    auto drop = BalanceSheetCells::parseDrop(cell, reason);
    if (!drop) return false;
    *static_cast<std::shared_ptr<DropItemManager::DropItemDataType>*>(at) = drop;
    return true;
}

}  // namespace

const SheetReader::CellTypes& BalanceSheetCells::types() {
    // Built on the first call and kept for the rest of the program, so readers may hold on to the
    // reference. An enumeration used by a sheet's record needs an entry in this list to have its
    // names known. The two setters are registered under the pointed-to types, not under
    // shared_ptr.
    static const SheetReader::CellTypes types{
        makeEnumNames<CharacterManager::CharacterType, MonsterManager::MonsterType, WT::WeaponClassType, WT::WeaponType,
                      WT::WeaponAttributeType, AT::ArmorSlotType, AT::ArmorType, AT::ArmorAttributeType,
                      CT::AccessorySlotType, CT::AccessoryType, CT::AccessoryAttributeType, InventoryManager::Grade,
                      InventoryManager::InventoryConsumableItemType, InventoryManager::InventoryEtcItemType,
                      InventoryManager::ItemRewardType, InventoryManager::InventorySlotType, SkillManager::SkillType,
                      SkillManager::SkillCastType, StatType, FeverManager::FeverType, AchievementManager::AchievementType,
                      NPCManager::NPCType, FieldManager::FieldType, WorldManager::WorldType,
                      GameResourcesManager::GameResourceType, QuestManager::QuestType>(),
        {{typeid(BM::StatData), &setStats}, {typeid(DropItemManager::DropItemDataType), &setDrop}},
        &checkNumber,
    };
    return types;
}

// Takes the cell apart at ";" and then at the first "=" of each part, with blanks around names and
// values ignored. "BaseHp=50; Mana=20" gives two entries. The first bad part ends the parse, so a
// cell yields at most one reason.
std::optional<BM::StatData> BalanceSheetCells::parseStats(std::string_view cell, std::string& reason) {
    BM::StatData stats;
    // An empty result here is a success with no stats, which differs from nullopt. Callers that
    // need at least one stat must test for that themselves.
    if (cell.empty() || cell == "-") return stats;
    std::set<StatType> seen;
    for (auto part : split(cell, ';')) {
        part = trim(part);
        const auto eq = part.find('=');
        if (eq == std::string_view::npos) {
            reason = "stat \"" + std::string(part) + "\" has no value (write Stat=value)";
            return std::nullopt;
        }
        const auto name = trim(part.substr(0, eq));
        const auto type = enumOf<StatType>(name);
        if (!type || *type == StatType::None) {
            reason = "unknown StatType name \"" + std::string(name) + "\"";
            return std::nullopt;
        }
        const auto value = parseDouble(trim(part.substr(eq + 1)));
        if (!value) {
            reason = "stat " + std::string(name) + ": not a number";
            return std::nullopt;
        }
        // Zero is refused as well, which lets the sheet checks treat a value of 0 or less as a
        // stat that is absent.
        if (*value <= 0) {
            reason = "stat " + std::string(name) + ": out of range (a stat value must be above 0)";
            return std::nullopt;
        }
        // Without this, a repeated stat would reach setValue a second time, and the sheet would
        // not show which of the two numbers counts.
        if (!seen.insert(*type).second) {
            reason = "stat " + std::string(name) + " appears twice";
            return std::nullopt;
        }
        stats.setValue(*type, *value);
    }
    return stats;
}

// The number of parts separated by ":" selects the form: one for an equipment slot, two for a
// named item or a currency. A bad name or amount gets its own reason and returns at once, while a
// cell that fits no form falls through to the general message at the end.
std::shared_ptr<DropItemManager::DropItemDataType> BalanceSheetCells::parseDrop(std::string_view cell, std::string& reason) {
    using Slot = InventoryManager::InventorySlotType;
    using Kind = DropItemManager::DropItemDataType;
    const auto parts = split(cell, ':');
    const auto head = trim(parts[0]);
    if (parts.size() == 1) {
        const auto slot = enumOf<Slot>(head);
        // Other slot names may well be valid values of the enumeration, yet only these three are
        // drop kinds, so the rest fall through.
        if (slot && (*slot == Slot::Weapon || *slot == Slot::Armor || *slot == Slot::Accessory))
            return std::make_shared<Kind>(*slot);
    } else if (parts.size() == 2) {
        const auto name = trim(parts[1]);
        if (head == "Consumable") {
            // The sign test refuses enumerators below 0, which have a name that parses but stand
            // for no item.
            if (auto t = enumOf<InventoryManager::InventoryConsumableItemType>(name); t && static_cast<int>(*t) >= 0)
                return std::make_shared<Kind>(*t);
            reason = "unknown InventoryConsumableItemType name \"" + std::string(name) + "\"";
            return nullptr;
        }
        if (head == "Etc") {
            if (auto t = enumOf<InventoryManager::InventoryEtcItemType>(name); t && static_cast<int>(*t) >= 0)
                return std::make_shared<Kind>(*t);
            reason = "unknown InventoryEtcItemType name \"" + std::string(name) + "\"";
            return nullptr;
        }
        // Tried after the two fixed words, so "Consumable" and "Etc" are never looked up as
        // currencies. With a known currency as head, "100" is accepted as the amount, while "0" or
        // text is refused.
        if (auto r = enumOf<GameResourcesManager::GameResourceType>(head); r && static_cast<int>(*r) >= 0) {
            const auto amount = parseDouble(name);
            if (!amount || *amount <= 0) {
                reason = "currency amount \"" + std::string(name) + "\" must be a number above 0";
                return nullptr;
            }
            return std::make_shared<Kind>(*r, *amount);
        }
    }
    reason = "unknown drop kind \"" + std::string(cell) +
             "\" (write Weapon, Armor, Accessory, Consumable:Name, Etc:Name or Currency:amount)";
    return nullptr;
}
