// Item code strings: "read-item-string TEXT [VALUE]" (prints "velor: item-string TEXT: KIND NAME
// AMOUNT", KIND one of currency, consumable, etc, equipment, special and product, or "velor:
// item-string TEXT: null"; VALUE 0 unless given) and "give-item-string TEXT" (the equipment code
// string read for the current character's job, and its piece obtained within the slot count without
// a save; numbered after the pieces held, as the equipment verbs number them). TEXT with blanks is
// written in double quotes.
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"
#include "characters/character_manager.h"
#include "core/record/enum_names.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/inventory_manager.h"
#include "items/item_manager.h"
#include "items/weapon_manager.h"

namespace {

using script_verbs::splitText;

// The shortest decimal form that reads back as the same double ("500", "3.5").
std::string amountText(double amount) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, amount);
    return std::string(buffer, result.ptr);
}

// "KIND NAME" of the record's one kind.
std::string kindAndName(const ItemManager::ItemData& item) {
    std::string line;
    const auto add = [&line](std::string_view kind, std::string_view name) {
        line = kind;
        line += ' ';
        line += name;
    };
    if (item.gameResourceType != GameResourcesManagerTypes::GameResourceType::None) add("currency", record::enumName(item.gameResourceType));
    else if (item.consumableType != InventoryManagerTypes::InventoryConsumableItemType::None) add("consumable", record::enumName(item.consumableType));
    else if (item.etcType != InventoryManagerTypes::InventoryEtcItemType::None) add("etc", record::enumName(item.etcType));
    else if (!item.equipmentData.empty()) add("equipment", item.equipmentData);
    else if (item.itemType != ItemManager::ItemType::None) add("special", record::enumName(item.itemType));
    else if (item.shopProductType != ShopManagerTypes::ShopProductType::None) add("product", record::enumName(item.shopProductType));
    else add("none", "-");
    return line;
}

std::string readItemString(const std::string& args) {
    std::string text, rest;
    if (!splitText(args, text, rest)) return "read-item-string needs a text and may take a value (read-item-string Gold 500)";
    double value = 0.0;
    if (!rest.empty()) {
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (error != std::errc() || end != rest.data() + rest.size()) return "read-item-string takes a number as its value, not '" + rest + "'";
    }
    const auto item = ItemManager::convertStringToItemData(text, value);
    std::string line = "velor: item-string ";
    line += text;
    line += ": ";
    if (item == nullptr) {
        line += "null";
    } else {
        line += kindAndName(*item);
        line += ' ';
        line += amountText(item->itemValue());
    }
    std::printf("%s\n", line.c_str());
    return {};
}

std::string giveItemString(const std::string& args) {
    std::string text, rest;
    if (!splitText(args, text, rest) || !rest.empty())
        return "give-item-string needs one equipment code string (give-item-string MyWeapon:Legend:Destroy:1:0:A:None)";
    const auto me = CharacterManager::currentCharacterRecord();
    if (me == nullptr) return "no character plays";
    bool obtained = false;
    if (const auto weapon = InventoryManager::calculateWeaponRewardDataFromString(me->characterType, text))
        obtained = WeaponManager::obtainWeapon(*me, weapon, false);
    else if (const auto armor = InventoryManager::calculateArmorRewardDataFromString(text))
        obtained = ArmorManager::obtainArmor(*me, armor, false);
    else if (const auto accessory = InventoryManager::calculateAccessoryRewardDataFromString(text))
        obtained = AccessoryManager::obtainAccessory(*me, accessory, false);
    else
        return "'" + text + "' is no equipment code string";
    if (!obtained) return "the piece of '" + text + "' found no place";
    return {};
}

}  // namespace

void ScriptVerbs::addItemStringCommands() {
    engine::Script::addCommand("read-item-string", readItemString);
    engine::Script::addCommand("give-item-string", giveItemString);
}
