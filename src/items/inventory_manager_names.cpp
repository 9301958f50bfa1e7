// InventoryManager: the names, descriptions, icons and grade sprites of the inventory's records.
#include <string>

#include "characters/character_manager.h"
#include "core/cached_manager.h"
#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/inventory_manager.h"
#include "items/potion_manager.h"
#include "items/weapon_manager.h"

namespace {

using SpriteRef = InventoryManager::SpriteRef;

// The value of a member inside [0, Length), or -1.
template <class Enum>
int indexOf(Enum value) {
    // Works for enums that number their members from 0 and close with Length. The check also stops
    // negative values before they are used as an index.
    const int index = static_cast<int>(value);
    return index >= 0 && index < static_cast<int>(Enum::Length) ? index : -1;
}

// The text of prefix + (value + 1); empty for a value outside the enumeration.
template <class Enum>
std::string numberedText(const char* prefix, Enum value) {
    // The text keys count from 1 while the enums count from 0: value 0 with the prefix
    // "INVENTORY_SLOT_" reads "INVENTORY_SLOT_1". Inserting an enum member therefore shifts the
    // keys of all that follow.
    const int index = indexOf(value);
    return index < 0 ? std::string() : I18NManager::Get(std::string(prefix) + std::to_string(index + 1));
}

// The list's entry of the value; none outside the enumeration or past the list's end.
template <class Enum>
SpriteRef entryOf(const std::vector<SpriteRef>& list, Enum value) {
    // The size is checked as well as the enum range, because a list that has not been filled yet
    // is shorter than its enum.
    const int index = indexOf(value);
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : nullptr;
}

// The list of the in-game scene's inventory manager; none without one.
template <class Enum>
SpriteRef sceneEntry(std::vector<SpriteRef> InventoryManager::*list, Enum value) {
    // The getters pass a pointer to the member list, and it is resolved here against the live
    // instance. One null check thus covers the icon, frame and background lookups.
    const InventoryManager* manager = InventoryManager::instance();
    return manager != nullptr ? entryOf(manager->*list, value) : nullptr;
}

// Sizes the list to the enum so that an entry's position equals its enum value, as entryOf
// expects. Sprite names are the prefix plus the member's name, for example "GradeIcon_" and "SR"
// give "GradeIcon_SR", so renaming a member also changes the sprite looked up.
template <class Enum>
void fillFromAtlas(std::vector<SpriteRef>& list, const char* prefix) {
    list.assign(static_cast<std::size_t>(Enum::Length), nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = engine::Sprites::find(prefix + std::string(record::enumName(static_cast<Enum>(i))));
}

// "[" + text + "]", appended piece by piece (GCC 12 warns falsely on the chained '+' at -O2).
std::string bracketed(const std::string& text) {
    std::string out = "[";
    out += text;
    out += ']';
    return out;
}

// The potion or food description: the cool-down header in grey, then the heal percent, the current
// character's bonus shown apart.
std::string potionDescription(InventoryManager::InventoryConsumableItemType type, const std::string& base) {
    // A cool-down of zero or less selects the "NO_COOLTIME" text instead of a number.
    const float cooltime = PotionManager::getPotionCooltime(type);
    const std::string header = cooltime > 0.0f
                                   ? bracketed(Util::Format(I18NManager::Get("POTION_COOLTIME"), Util::Format("{0:N0}", cooltime)))
                                   : bracketed(I18NManager::Get("NO_COOLTIME"));
    const double basePercent = PotionManager::getPotionPercent(type);
    const auto me = CharacterManager::currentCharacterRecord();
    // Without a current character the base value is reused, so the exact comparison below finds no
    // difference and no bonus is added.
    const double currentPercent = me != nullptr ? PotionManager::getPotionPercent(*me, type) : basePercent;
    std::string percent = Util::Format("{0:N0}", basePercent);
    // A base of 30 and a current value of 34.5 read "30 (+4.5)". The base is shown without
    // decimals, the bonus with at most one.
    if (currentPercent != basePercent) percent += " (+" + Util::Format("{0:0.#}", currentPercent - basePercent) + ")";
    // Header and description are joined before formatting, so the percent fills the placeholder in
    // the base text. The header goes through this second formatting too and must not contain
    // placeholders of its own by then.
    return Util::Format(Util::plantColorTag(header, "#CACACAFF") + "\n" + base, percent);
}

}  // namespace

// Fills the five lists that the icon and grade getters below read through the scene's instance.
// Each list is rebuilt from scratch, so a repeated call replaces the entries and does not append
// to them.
void InventoryManager::setDefaultSprites() {
    fillFromAtlas<InventoryConsumableItemType>(consumableIconList, "ConsumableIcon_");
    fillFromAtlas<InventoryEtcItemType>(etcIconList, "EtcIcon_");
    fillFromAtlas<Grade>(gradeIconList, "GradeIcon_");
    fillFromAtlas<Grade>(gradeFrameImageList, "GradeFrame_");
    fillFromAtlas<Grade>(gradeBackgroundImageList, "GradeBackground_");
}

// The prefix is part of the lookup key, so its spelling has to agree with the text table's keys.
// The same holds for the other prefixes here.
std::string InventoryManager::getConsumableItemName(InventoryConsumableItemType type) {
    return numberedText("INVENOTRY_CONSUMABLE_NAME_", type);
}

std::string InventoryManager::getEtcItemName(InventoryEtcItemType type) { return numberedText("INVENOTRY_ETC_NAME_", type); }

std::string InventoryManager::getInventoryTypeName(InventorySlotType type) { return numberedText("INVENTORY_SLOT_", type); }

// The slot type chooses the accessor, and the record it returns is checked again before use. A
// null item, a slot type that does not fit its record, or equipment without type data gives an
// empty name.
std::string InventoryManager::getInventoryItemName(const std::shared_ptr<DataManager::InventoryData>& item) {
    if (item == nullptr) return {};
    switch (item->currentSlotType) {
        case InventorySlotType::Weapon: {
            const auto weapon = item->currentWeaponInventoryData();
            // Two checks are needed: the record may be absent, and its type data may be absent
            // even when the record is there.
            return weapon && weapon->currentWeaponType ? WeaponManager::getWeaponName(*weapon->currentWeaponType) : std::string();
        }
        case InventorySlotType::Armor: {
            const auto armor = item->currentArmorInventoryData();
            return armor && armor->currentArmorType ? ArmorManager::getArmorName(*armor->currentArmorType) : std::string();
        }
        case InventorySlotType::Accessory: {
            const auto accessory = item->currentAccessoryInventoryData();
            return accessory && accessory->currentAccessoryType ? AccessoryManager::getAccessoryName(*accessory->currentAccessoryType)
                                                                : std::string();
        }
        case InventorySlotType::Consumable: {
            const auto stack = item->currentConsumableInventoryData();
            return stack ? getConsumableItemName(stack->currentConsumableType) : std::string();
        }
        case InventorySlotType::Etc: {
            const auto stack = item->currentEtcInventoryData();
            return stack ? getEtcItemName(stack->currentEtcType) : std::string();
        }
        default: return {};
    }
}

std::string InventoryManager::getEtcItemDescription(InventoryEtcItemType type) {
    return numberedText("INVENOTRY_ETC_DESCRIPTION_", type);
}

// Potions and tears of the goddess have placeholders in their text that are filled here; other
// consumables return the text as it stands. The potion test comes first and wins if a type were to
// satisfy both.
std::string InventoryManager::getConsumableItemDescription(InventoryConsumableItemType type) {
    const std::string base = numberedText("INVENOTRY_CONSUMABLE_DESCRIPTION_", type);
    if (PotionManager::isPotion(type)) return potionDescription(type, base);
    if (StatManager::isTearOfGoddess(type)) {
        const auto me = CharacterManager::currentCharacterRecord();
        // The total belongs to the current character, not to the stack being described, and shows
        // as 0 while there is none.
        const double total = me != nullptr ? StatManager::getTotalTearOfGoddessValue(*me) : 0.0;
        // Placeholders 0, 1 and 2 receive the minimum, the maximum and the total in that order.
        // Values of 1, 3.5 and 12.25 read "1", "3.5" and "12.25", since trailing zeros are
        // dropped.
        return Util::Format(base, Util::Format("{0:0.#}", StatManager::getMinTearOfGoddess(type)),
                            Util::Format("{0:0.#}", StatManager::getMaxTearOfGoddess(type)), Util::Format("{0:0.##}", total));
    }
    return base;
}

// Only the two stackable kinds have a description; weapons, armor and accessories fall through to
// the empty string.
std::string InventoryManager::getInventoryItemDescription(const std::shared_ptr<DataManager::InventoryData>& item) {
    if (item == nullptr) return {};
    if (item->currentSlotType == InventorySlotType::Consumable) {
        const auto stack = item->currentConsumableInventoryData();
        return stack ? getConsumableItemDescription(stack->currentConsumableType) : std::string();
    }
    if (item->currentSlotType == InventorySlotType::Etc) {
        const auto stack = item->currentEtcInventoryData();
        return stack ? getEtcItemDescription(stack->currentEtcType) : std::string();
    }
    return {};
}

// Gives nullptr while the scene has no inventory manager or the list has no entry for the type, so
// callers must be ready for a missing sprite. The Etc and grade getters below share this rule.
InventoryManager::SpriteRef InventoryManager::getConsumableIcon(InventoryConsumableItemType type) {
    return sceneEntry(&InventoryManager::consumableIconList, type);
}

InventoryManager::SpriteRef InventoryManager::getEtcIcon(InventoryEtcItemType etcItemType) {
    return sceneEntry(&InventoryManager::etcIconList, etcItemType);
}

InventoryManager::SpriteRef InventoryManager::getGradeIcon(Grade grade) { return sceneEntry(&InventoryManager::gradeIconList, grade); }

InventoryManager::SpriteRef InventoryManager::getGradeFrameImage(Grade grade) {
    return sceneEntry(&InventoryManager::gradeFrameImageList, grade);
}

InventoryManager::SpriteRef InventoryManager::getGradeBackgroundImage(Grade grade) {
    return sceneEntry(&InventoryManager::gradeBackgroundImageList, grade);
}

// Follows the same dispatch as getInventoryItemName, with nullptr in place of the empty name.
// Equipment asks its own manager for the icon, while stacks use the scene lists filled by
// setDefaultSprites.
InventoryManager::SpriteRef InventoryManager::getInventoryIcon(const std::shared_ptr<DataManager::InventoryData>& item) {
    if (item == nullptr) return nullptr;
    switch (item->currentSlotType) {
        case InventorySlotType::Weapon: {
            const auto weapon = item->currentWeaponInventoryData();
            return weapon && weapon->currentWeaponType ? WeaponManager::getWeaponIcon(*weapon->currentWeaponType) : nullptr;
        }
        case InventorySlotType::Armor: {
            const auto armor = item->currentArmorInventoryData();
            return armor && armor->currentArmorType ? ArmorManager::getArmorIcon(*armor->currentArmorType) : nullptr;
        }
        case InventorySlotType::Accessory: {
            const auto accessory = item->currentAccessoryInventoryData();
            return accessory && accessory->currentAccessoryType ? AccessoryManager::getAccessoryIcon(*accessory->currentAccessoryType) : nullptr;
        }
        case InventorySlotType::Consumable: {
            const auto stack = item->currentConsumableInventoryData();
            return stack ? getConsumableIcon(stack->currentConsumableType) : nullptr;
        }
        case InventorySlotType::Etc: {
            const auto stack = item->currentEtcInventoryData();
            return stack ? getEtcIcon(stack->currentEtcType) : nullptr;
        }
        default: return nullptr;
    }
}

// Tab icons come from CachedManager and not from this class's lists, so they do not depend on
// setDefaultSprites. Slot types without a tab, and a missing CachedManager, give nullptr.
InventoryManager::SpriteRef InventoryManager::getInventoryTabIcon(InventorySlotType type, bool isOn) {
    const CachedManager* cached = CachedManager::instance();
    if (cached == nullptr) return nullptr;
    switch (type) {
        case InventorySlotType::Weapon: return isOn ? cached->weaponTabIconOn : cached->weaponTabIconOff;
        case InventorySlotType::Armor: return isOn ? cached->armorTabIconOn : cached->armorTabIconOff;
        case InventorySlotType::Accessory: return isOn ? cached->accessoryTabIconOn : cached->accessoryTabIconOff;
        case InventorySlotType::Consumable: return isOn ? cached->consumableTabIconOn : cached->consumableTabIconOff;
        case InventorySlotType::Etc: return isOn ? cached->etcTabIconOn : cached->etcTabIconOff;
        default: return nullptr;
    }
}

// Every item is shown unrotated. The parameter is left unnamed because the result does not depend
// on it, so a null item is fine here.
engine::Vector3 InventoryManager::getInventoryItemUIRotation(const std::shared_ptr<DataManager::InventoryData>& /*item*/) {
    return engine::Vector3::zero();
}
