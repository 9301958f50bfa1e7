#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/record/enum_names.h"
#include "core/singleton.h"
#include "data/data_manager.h"
#include "items/drop_item_manager_types.h"
#include "items/inventory_manager_types.h"
#include "items/item_manager_types.h"
#include "items/random_range.h"

// The timed events that the operator switches on in the game information: experience, gold and
// drop multipliers and the lunar crafting event (its ingredient drops, the daily soup crafts and
// opening a soup). Keeps only constants; the counters live in the account's save.
class EventManager : public Singleton<EventManager> {
    VELOR_CLASS(EventManager)
public:
    enum class EventType : std::int32_t { None = -1, ExpEvent = 0, GoldEvent, DropEvent, LunarEvent, Length };

    // One soup ingredient and how many of it a soup takes.
    struct LunarIngredient {
        InventoryManagerTypes::InventoryEtcItemType type;
        int amount;
    };

    // Soups an account may craft per server day.
    static constexpr std::int64_t dailyLunarRewardCreateTotalCount = 5;
    // The ingredients of one soup, in the order the drops roll them.
    static constexpr std::array<LunarIngredient, 6> lunarEventRequireData{{
        {InventoryManagerTypes::InventoryEtcItemType::DDuck, 10},
        {InventoryManagerTypes::InventoryEtcItemType::Beef, 1},
        {InventoryManagerTypes::InventoryEtcItemType::Egg, 3},
        {InventoryManagerTypes::InventoryEtcItemType::SpringOnion, 3},
        {InventoryManagerTypes::InventoryEtcItemType::SeaweedFlake, 10},
        {InventoryManagerTypes::InventoryEtcItemType::Water, 2},
    }};

    // Whether the event runs now: game information read, its switch set and start < now < end on
    // the server clock (ticks). Experience, gold and drops also need a multiplier that is a finite
    // number above 0 (else off, logged once). A lunar answer of false after the window's start
    // clears the record's lunar switch until the game information is read again.
    static bool isEventOn(EventType eventType);
    // The event's multiplier while it runs, 1.0 while it is off and for the lunar event.
    static double getEventMultiply(EventType eventType);
    // The HUD's lines of the running events ("EXP_EVENT_ON", "GOLD_EVENT_ON", "DROP_EVENT_ON" with
    // the multiplier written "{0:0.#}"), in that order.
    static std::vector<std::string> getRunningEventTexts();

    // The lunar ingredients one kill drops for the receiver: none while the lunar event is off;
    // each ingredient in order rolls [0, 10000000) / 100000 against its chance and drops once when
    // the receiver holds fewer than a soup needs.
    static std::vector<std::shared_ptr<DropItemManagerTypes::DropItemDataType>> dropLunarItem(const DataManager::CharacterData& receiver,
                                                                                              bool isMiniBoss, bool isBoss,
                                                                                              const RandomRange& random = engineRandomRange);
    // The ingredient's drop chance in percent (the mini-boss column before the boss column); 0 for
    // another kind or while the lunar event is off.
    static double getLunarItemDropChance(InventoryManagerTypes::InventoryEtcItemType type, bool isMiniBoss, bool isBoss);
    // The daily reset: on a new day of year of the server clock the account may craft five again.
    static void refreshLunarEventState();
    // Crafts one soup for the record: refused with a dialog when the account limit is reached, no
    // craft is left today or an ingredient is short (nothing consumed or counted); otherwise the
    // ingredients are consumed, the soup is posted and the save is forced. True when crafted.
    static bool createLunarItem(DataManager::CharacterData& record);
    // The 24 rewards a soup draws from, in order; a new list on every call.
    static std::vector<ItemManagerTypes::ItemData> getTotalLunarEventRewardList();
    // Opens one soup of the current character: its stack's stream draws the reward, which is
    // posted; an older cloud copy may no longer be loaded; forced save. False (nothing consumed)
    // when it holds none.
    static bool useLunarItem();
};

VELOR_ENUM(EventManager::EventType, "EventManager+EventType", None, ExpEvent, GoldEvent, DropEvent, LunarEvent, Length);
