#pragma once

#include "core/manager_singleton.h"
#include "items/armor_manager_types.h"

// Armour: kinds, stats and set effects.
class ArmorManager : public ManagerSingleton<ArmorManager> {
    VELOR_CLASS(ArmorManager)
public:
    using ArmorTypeData = ArmorManagerTypes::ArmorTypeData;
};
