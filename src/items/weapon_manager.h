#pragma once

#include <cstdint>
#include <functional>

#include "core/manager_singleton.h"
#include "core/record/enum_names.h"
#include "core/record/record.h"
#include "items/item_type_hash.h"
#include "items/weapon_manager_types.h"

// Weapons: kinds, stats and job fit.
class WeaponManager : public ManagerSingleton<WeaponManager> {
    VELOR_CLASS(WeaponManager)
public:
    using WeaponTypeData = WeaponManagerTypes::WeaponTypeData;

};
