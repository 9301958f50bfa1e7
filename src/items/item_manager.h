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

    // Delivers one reward to the record: the skin rewards are drawn (the grade and fixed-skin ones for
    // the record's own job) and the record saved. Stand-in: every other reward delivers nothing yet
    // (comes with the rewards).
    static void itemReceiveEvent(DataManager::CharacterData& record, const ItemData& itemData);
};
