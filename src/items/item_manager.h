#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/record/enum_names.h"
#include "core/record/record.h"
#include "core/singleton.h"
#include "items/item_manager_types.h"

// Rewards: the reward descriptor, item code strings and handing rewards out.
class ItemManager : public Singleton<ItemManager> {
    VELOR_CLASS(ItemManager)
public:
    using ItemType = ItemManagerTypes::ItemType;
    using WadizProductType = ItemManagerTypes::WadizProductType;
    using BoxedValue = ItemManagerTypes::BoxedValue;
    template <record::NamedEnum E>
    using Boxed = ItemManagerTypes::Boxed<E>;
    using ItemData = ItemManagerTypes::ItemData;

    // The records of each backers' package in their order, which coupons name; filled once by the
    // creation hook (a second creation leaves it as it is) and never changed by receiving.
    static inline std::map<WadizProductType, std::vector<std::shared_ptr<const ItemData>>> wadizItemData;
    // Fills wadizItemData unless it is filled already.
    static void setWadizProduct();
    void onCreate() override;

    // The reward an item code string names, value as its amount: the first of a currency, consumable
    // or etc item name, an equipment code string (tested for the current character's job; the record
    // holds the text with amount 1, and no piece is built), a special reward kind (without a boxed
    // value) and a shop product (amount 0); null for any other text. Names match exactly; None and
    // Length name nothing.
    static std::shared_ptr<ItemData> convertStringToItemData(const std::string& dataString, double value);

    // Delivers one reward to the record, whatever its slot count, without a save of its own (the
    // skin draws save the record): a currency; a consumable (a single weapon, armour or accessory
    // chest, not an EquipmentChest_ kind, is used at once); an etc item; a shop product (its amount
    // not read) as a purchase; the special kinds (the skin draws for the record's own job where they
    // name a grade or a fixed skin, slots, the medal of valueData, the account re-link); or the first
    // piece the equipment readers build from equipmentData (the weapon reader with the record's job).
    // Counts are the amount truncated. A reward without kind, a fixed skin or medal without
    // valueData, a text no reader accepts and a count of 0 deliver nothing and answer true. Amounts
    // come from outside: a non-finite or negative amount, and a count above 2147483647 for stacks,
    // skin cards, slots and fixed skins, is refused and logged with the kind and amount; then
    // nothing is delivered and the answer is false, so a post holding it can be kept.
    // The re-link (ChangeAccount) moves the save to the signed-in account: "SAME_ACCOUNT" when it is
    // already linked to it; else the old account's cloud copy becomes the "--" marker, a copy linked
    // to the signed-in id is stored under that id, and then "CHANGE_ACCOUNT_SUCCESS", the live save's
    // link and a forced save. A failed step shows "PROBLEM_TO_SERVER_TRY_AGAIN" and posts one new
    // re-link item; each step takes only the first answer to its request.
    static bool itemReceiveEvent(DataManager::CharacterData& record, const ItemData& itemData);
};
