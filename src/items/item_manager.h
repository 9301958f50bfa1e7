#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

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

    // The reward an item code string names, value as its amount: the first of a currency, consumable
    // or etc item name, an equipment code string (tested for the current character's job; the record
    // holds the text with amount 1, and no piece is built), a special reward kind (without a boxed
    // value) and a shop product (amount 0); null for any other text. Names match exactly; None and
    // Length name nothing.
    static std::shared_ptr<ItemData> convertStringToItemData(const std::string& dataString, double value);

    // Delivers one reward to the record: the skin rewards are drawn (the grade and fixed-skin ones for
    // the record's own job) and the record saved. False when the reward was refused and nothing was
    // delivered, so a post holding it can be kept. Stand-in: every other reward delivers nothing yet
    // and answers true (comes with the rewards).
    static bool itemReceiveEvent(DataManager::CharacterData& record, const ItemData& itemData);
};
