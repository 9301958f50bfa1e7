#pragma once

#include <cstdint>
#include <functional>

#include "core/manager_singleton.h"
#include "core/record/enum_names.h"
#include "core/record/record.h"
#include "items/armor_manager_types.h"
#include "items/item_type_hash.h"

// Armour: kinds, stats and set effects.
class ArmorManager : public ManagerSingleton<ArmorManager> {
    VELOR_CLASS(ArmorManager)
public:
    using ArmorTypeData = ArmorManagerTypes::ArmorTypeData;

};
