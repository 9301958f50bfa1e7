#pragma once

#include "core/manager_singleton.h"
#include "items/accessory_manager_types.h"

// Accessories: kinds, stats and set effects.
class AccessoryManager : public ManagerSingleton<AccessoryManager> {
    VELOR_CLASS(AccessoryManager)
public:
    using AccessoryTypeData = AccessoryManagerTypes::AccessoryTypeData;
};
