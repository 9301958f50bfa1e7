// Chests: "open-chest KIND N" (the current character opens N chests of the kind; prints one line a
// drawn item: its family, grade, type, class or slot and attribute, or a stack's kind and count; or
// that nothing opened).
#include <cstdio>
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"
#include "characters/character_manager.h"
#include "core/record/enum_names.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "items/inventory_manager.h"

namespace {

using Consumable = InventoryManager::InventoryConsumableItemType;

// Parts of a line joined by spaces, appended one by one (GCC 12 warns falsely on chained string sums).
template <class... Parts>
std::string words(const Parts&... parts) {
    std::string line;
    ((line += line.empty() ? "" : " ", line += parts), ...);
    return line;
}

// "Weapon SR Legend Bow Snipe", "Armor B Angel Cape Cure", "Consumable Coke 12", "Etc Jewelry 1".
std::string describe(const std::shared_ptr<DataManager::InventoryData>& item) {
    const std::string grade(record::enumName(item->currentGrade));
    if (const auto weapon = item->currentWeaponInventoryData(); weapon && weapon->currentWeaponType) {
        const auto& kind = *weapon->currentWeaponType;
        return words("Weapon", grade, record::enumName(kind.currentWeaponType), record::enumName(kind.currentWeaponClassType),
                     record::enumName(kind.currentWeaponAttributeType));
    }
    if (const auto armor = item->currentArmorInventoryData(); armor && armor->currentArmorType) {
        const auto& kind = *armor->currentArmorType;
        return words("Armor", grade, record::enumName(kind.currentArmorType), record::enumName(kind.currentSlotType),
                     record::enumName(kind.currentArmorAttributeType));
    }
    if (const auto accessory = item->currentAccessoryInventoryData(); accessory && accessory->currentAccessoryType) {
        const auto& kind = *accessory->currentAccessoryType;
        return words("Accessory", grade, record::enumName(kind.currentAccessoryType), record::enumName(kind.currentSlotType),
                     record::enumName(kind.currentAccessoryAttributeType));
    }
    if (const auto stack = item->currentConsumableInventoryData())
        return words("Consumable", record::enumName(stack->currentConsumableType), std::to_string(stack->count));
    if (const auto stack = item->currentEtcInventoryData()) return words("Etc", record::enumName(stack->currentEtcType), std::to_string(stack->count));
    return "an item of no kind";
}

}  // namespace

void ScriptVerbs::addChestCommands() {
    engine::Script::addCommand("open-chest", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        int count = 0;
        if (!(in >> name >> count)) return "open-chest needs a chest kind and a count (open-chest MaterialChest 3)";
        const auto kind = script_verbs::memberNamed<Consumable>(name);
        if (!kind) return "no consumable kind " + name;
        const auto me = CharacterManager::currentCharacterRecord();
        if (me == nullptr) return "no character plays";
        const auto drawn = InventoryManager::lotteryItem(*me, *kind, count);
        if (drawn.empty()) std::printf("velor: open-chest %s %d: nothing opened\n", name.c_str(), count);
        for (const auto& item : drawn) std::printf("velor: chest gave %s\n", describe(item).c_str());
        std::fflush(stdout);
        return {};
    });
}
