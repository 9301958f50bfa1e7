#include "modes/event_manager.h"

#include <gtest/gtest.h>

namespace {

TEST(EventManager, NoEventRunsAndEveryMultiplierIsOne) {
    using Event = EventManager::EventType;
    for (const Event event : {Event::ExpEvent, Event::GoldEvent, Event::DropEvent, Event::LunarEvent, Event::None}) {
        EXPECT_FALSE(EventManager::isEventOn(event)) << static_cast<int>(event);
        EXPECT_EQ(EventManager::getEventMultiply(event), 1.0) << static_cast<int>(event);
    }
}

}  // namespace
