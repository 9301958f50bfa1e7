#include "items/item_manager.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "characters/ai_manager.h"
#include "characters/character_skin_manager.h"
#include "core/debug_manager.h"
#include "core/i18n_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/inventory_manager.h"
#include "items/shop_manager.h"
#include "items/weapon_manager.h"
#include "modes/medal_manager.h"
#include "online/post_box_manager.h"
#include "online/server_manager.h"
#include "ui/framework/ui_window_dialog.h"

namespace {

using Consumable = InventoryManagerTypes::InventoryConsumableItemType;
using Etc = InventoryManagerTypes::InventoryEtcItemType;
using Resource = GameResourcesManagerTypes::GameResourceType;

// The one kind a reward names, as the log shows it.
std::string kindOf(const ItemManager::ItemData& itemData) {
    if (itemData.gameResourceType != GameResourcesManagerTypes::GameResourceType::None)
        return std::string(record::enumName(itemData.gameResourceType));
    if (itemData.consumableType != InventoryManagerTypes::InventoryConsumableItemType::None)
        return std::string(record::enumName(itemData.consumableType));
    if (itemData.etcType != InventoryManagerTypes::InventoryEtcItemType::None) return std::string(record::enumName(itemData.etcType));
    if (itemData.shopProductType != ShopManagerTypes::ShopProductType::None) return std::string(record::enumName(itemData.shopProductType));
    if (!itemData.equipmentData.empty()) return itemData.equipmentData;
    return std::string(record::enumName(itemData.itemType));
}

// A reward's amount as a count, truncated toward zero; refuse() has already turned away the amounts
// outside 0 to the int maximum for the kinds that count.
int countOf(const ItemManager::ItemData& itemData) {
    const double amount = itemData.itemValue();
    if (!(amount >= 0.0)) return 0;
    if (amount >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(amount);
}

// The shortest plain decimal form that reads back as the same amount ("3000000000", "-0.5", "nan").
std::string amountText(double amount) {
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::to_string(amount);
}

bool hasKind(const ItemManager::ItemData& itemData) {
    return itemData.gameResourceType != Resource::None || itemData.consumableType != Consumable::None || itemData.etcType != Etc::None ||
           !itemData.equipmentData.empty() || itemData.itemType != ItemManager::ItemType::None ||
           itemData.shopProductType != ShopManagerTypes::ShopProductType::None;
}

// Whether the reward counts units (stacks, skin cards, slots, fixed skins), so its amount must fit
// an int.
bool countsUnits(const ItemManager::ItemData& itemData) {
    using Type = ItemManager::ItemType;
    if (itemData.gameResourceType != Resource::None) return false;
    if (itemData.consumableType != Consumable::None || itemData.etcType != Etc::None) return true;
    if (!itemData.equipmentData.empty()) return false;
    switch (itemData.itemType) {
        case Type::MyJobCGradeSkinCard:
        case Type::MyJobAGradeSkinCard:
        case Type::InventoryCount:
        case Type::NormalSkinCard:
        case Type::SpecialSkinCard:
        case Type::FixedCharacterSkin: return true;
        default: return false;
    }
}

// Amounts arrive from mail and coupons: why this one is refused, or empty when it may be delivered.
std::string refusal(const ItemManager::ItemData& itemData) {
    const double amount = itemData.itemValue();
    if (!std::isfinite(amount)) return "the amount is not a finite number";
    if (amount < 0.0) return "the amount is negative";
    if (countsUnits(itemData) && amount >= 2147483648.0) return "the count lies above 2147483647";
    return {};
}

// Grants a skin reward through the skin draws and saves the record; false for any other reward.
bool receiveSkin(DataManager::CharacterData& record, const ItemManager::ItemData& itemData) {
    using Type = ItemManager::ItemType;
    const int job = static_cast<int>(record.characterType);
    const int count = countOf(itemData);
    switch (itemData.itemType) {
        case Type::NormalSkinCard: CharacterSkinManager::lotteryCharacterSkin(record, count, false); break;
        case Type::SpecialSkinCard: CharacterSkinManager::lotteryCharacterSkin(record, count, true); break;
        case Type::MyJobCGradeSkinCard: CharacterSkinManager::lotteryCharacterSkin(record, job, InventoryManagerTypes::Grade::C, count); break;
        case Type::MyJobAGradeSkinCard: CharacterSkinManager::lotteryCharacterSkin(record, job, InventoryManagerTypes::Grade::A, count); break;
        case Type::FixedCharacterSkin: {
            const auto skinType = itemData.valueAs<CharacterSkinManagerTypes::CharacterSkinType>();
            if (!skinType) return true;  // no kind named: nothing to give
            CharacterSkinManager::lotteryCharacterSkin(record, job, *skinType, count);
            break;
        }
        default: return false;
    }
    if (record.isMine)
        DataManager::saveData(true);
    else
        AIManager::saveAIPlayerData(record);
    return true;
}

// The chests that open as soon as a single one is received (not the EquipmentChest_ kinds).
bool opensOnReceipt(Consumable type) {
    const std::string_view name = record::enumName(type);
    for (const std::string_view family : {"WeaponChest_", "ArmorChest_", "AccessoryChest_"})
        if (name.find(family) != std::string_view::npos) return true;
    return false;
}

// The first piece one of the three readers builds from the text (the weapon reader with the
// record's job), obtained whatever the slot count.
void receiveEquipment(DataManager::CharacterData& record, const std::string& text) {
    if (const auto weapon = InventoryManager::calculateWeaponRewardDataFromString(record.characterType, text))
        WeaponManager::obtainWeapon(record, weapon, true);
    else if (const auto armor = InventoryManager::calculateArmorRewardDataFromString(text))
        ArmorManager::obtainArmor(record, armor, true);
    else if (const auto accessory = InventoryManager::calculateAccessoryRewardDataFromString(text))
        AccessoryManager::obtainAccessory(record, accessory, true);
}

// A callback that passes on only the first answer it is given: a duplicated or late answer of the
// same request changes nothing more.
std::function<void(bool)> firstAnswerOnly(std::function<void(bool)> next) {
    auto answered = std::make_shared<bool>(false);
    return [answered, next = std::move(next)](bool isSuccess) {
        if (std::exchange(*answered, true)) return;
        next(isSuccess);
    };
}

// A failed re-link: the notice and a new re-link post to try again with.
void relinkFailed() {
    UIWindowDialog::openDialog("PROBLEM_TO_SERVER_TRY_AGAIN", UIWindowDialog::DialogType::CloseUI, true);
    PostBoxManager::addPost(I18NManager::Get("CHANGE_ACCOUNT_TITLE"), I18NManager::Get("CHANGE_ACCOUNT_DESCRIPTION"),
                            ItemManager::ItemData(ItemManager::ItemType::ChangeAccount, 1), true);
}

// Moves the save to the signed-in account: the old account's copy is emptied to the marker, a copy
// linked to the signed-in id is stored under it, and only then does the live save follow.
void relinkAccount() {
    const auto& account = DataManager::currentGameData;
    if (account == nullptr) return;
    const std::string signedIn = ServerManager::userID;
    if (account->linkedAccountId == signedIn) {
        UIWindowDialog::openDialog("SAME_ACCOUNT", UIWindowDialog::DialogType::CloseUI, true);
        return;
    }
    if (signedIn.empty()) {
        DebugManager::LogError("The save is not moved to another account: nobody is signed in");
        relinkFailed();
        return;
    }
    const auto storeCopy = [signedIn] {
        std::shared_ptr<DataManager::GameData> copy = DataManager::getTempCloneData();
        if (copy == nullptr) return relinkFailed();
        copy->linkedAccountId = signedIn;
        DataManager::cloudSaveData(signedIn, std::move(copy), firstAnswerOnly([signedIn](bool isSuccess) {
                                       if (!isSuccess) return relinkFailed();
                                       UIWindowDialog::openDialog("CHANGE_ACCOUNT_SUCCESS", UIWindowDialog::DialogType::CloseUI, true);
                                       if (DataManager::currentGameData == nullptr) return;
                                       DataManager::currentGameData->linkedAccountId = signedIn;
                                       DataManager::saveData(true);
                                   }),
                                   true);
    };
    // A save linked to no account has no old copy to empty.
    if (account->linkedAccountId.empty()) return storeCopy();
    DataManager::cloudSaveData(account->linkedAccountId, nullptr, firstAnswerOnly([storeCopy](bool isSuccess) {
                                   if (!isSuccess) return relinkFailed();
                                   storeCopy();
                               }),
                               true);
}

// The special reward kinds that are no skins.
void receiveSpecial(DataManager::CharacterData& record, const ItemManager::ItemData& itemData) {
    using Type = ItemManager::ItemType;
    switch (itemData.itemType) {
        case Type::InventoryCount: InventoryManager::extensionInventoryByCount(record, countOf(itemData)); return;
        case Type::ChangeAccount: relinkAccount(); return;
        case Type::Medal:
            if (const auto medal = itemData.valueAs<MedalManagerTypes::MedalType>()) MedalManager::obtainMedal(*medal);
            return;
        default: return;
    }
}

}  // namespace

bool ItemManager::itemReceiveEvent(DataManager::CharacterData& record, const ItemData& itemData) {
    if (!hasKind(itemData)) return true;
    if (const std::string why = refusal(itemData); !why.empty()) {
        DebugManager::LogError("A reward of " + kindOf(itemData) + " with the amount " + amountText(itemData.itemValue()) +
                               " is refused: " + why);
        return false;
    }
    const int count = countOf(itemData);
    if (itemData.gameResourceType != Resource::None) {
        // Gold keeps fractions; the other currencies are whole numbers.
        const bool nothing = itemData.gameResourceType == Resource::Gold ? itemData.itemValue() == 0.0 : count == 0;
        if (!nothing) GameResourcesManager::increaseResource(record, itemData.gameResourceType, itemData.itemValue(), false);
    } else if (itemData.consumableType != Consumable::None) {
        if (count < 1) return true;
        DataManager::RandomData unused = itemData.randomData;
        InventoryManager::obtainConsumableItem(record, itemData.consumableType, count, false, true, unused);
        if (count == 1 && opensOnReceipt(itemData.consumableType))
            InventoryManager::useConsumableItem(record, itemData.consumableType, [](bool) {}, count);
    } else if (itemData.etcType != Etc::None) {
        InventoryManager::obtainEtcItem(record, itemData.etcType, count, false, true);
    } else if (!itemData.equipmentData.empty()) {
        receiveEquipment(record, itemData.equipmentData);
    } else if (itemData.itemType == ItemType::None) {
        ShopManager::purchseSuccessEvent(itemData.shopProductType);
    } else if (count >= 1 || itemData.itemType == ItemType::ChangeAccount || itemData.itemType == ItemType::Medal) {
        if (!receiveSkin(record, itemData)) receiveSpecial(record, itemData);
    }
    return true;
}
