#pragma once

#include <cstdint>
#include <functional>

#include "core/manager_singleton.h"
#include "core/record/enum_names.h"
#include "core/record/record.h"
#include "items/accessory_manager_types.h"
#include "items/item_type_hash.h"

// Accessories: kinds, stats and set effects.
class AccessoryManager : public ManagerSingleton<AccessoryManager> {
    VELOR_CLASS(AccessoryManager)
public:
    using AccessoryTypeData = AccessoryManagerTypes::AccessoryTypeData;

};
