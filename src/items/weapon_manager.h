#pragma once

#include "core/manager_singleton.h"
#include "items/weapon_manager_types.h"

// Weapons: kinds, stats and job fit.
class WeaponManager : public ManagerSingleton<WeaponManager> {
    VELOR_CLASS(WeaponManager)
public:
    using WeaponTypeData = WeaponManagerTypes::WeaponTypeData;
};
