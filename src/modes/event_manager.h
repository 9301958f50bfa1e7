#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/record/enum_names.h"
#include "core/singleton.h"
#include "data/data_manager.h"
#include "items/drop_item_manager_types.h"

// The timed events that the operator switches on: experience, gold and drop multipliers and the
// lunar crafting event.
class EventManager : public Singleton<EventManager> {
    VELOR_CLASS(EventManager)
public:
    enum class EventType : std::int32_t { None = -1, ExpEvent = 0, GoldEvent, DropEvent, LunarEvent, Length };

    // Whether the event runs now. Stand-in: false until the game information's event switches and
    // dates are read (comes with the timed events).
    static bool isEventOn(EventType eventType);
    // The event's multiplier while it runs, 1.0 while it is off; as no event is on yet, always 1.0.
    static double getEventMultiply(EventType eventType);
    // The lunar event's ingredients one kill drops for the receiver. Stand-in: gives no kinds (comes
    // with the lunar crafting event).
    static std::vector<std::shared_ptr<DropItemManagerTypes::DropItemDataType>> dropLunarItem(const DataManager::CharacterData& receiver,
                                                                                              bool isMiniBoss, bool isBoss);
};

VELOR_ENUM(EventManager::EventType, "EventManager+EventType", None, ExpEvent, GoldEvent, DropEvent, LunarEvent, Length);
