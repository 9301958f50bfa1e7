#pragma once

#include <cstdint>

#include "core/manager_singleton.h"
#include "core/record/enum_names.h"

// The currencies and point pools of the characters and the account.
class GameResourcesManager : public ManagerSingleton<GameResourcesManager> {
    VELOR_CLASS(GameResourcesManager)
public:
    enum class GameResourceType : std::int32_t {
        None = -1, Exp, Gold, Diamond, SkillPoint, EquipmentAmplification, JewelryResources, Mileage, Lenght,
    };

    // The most gold a character holds.
    static constexpr double goldMaxValue = 100000000.0;
};

VELOR_ENUM(GameResourcesManager::GameResourceType, "GameResourcesManager+GameResourceType",
           None, Exp, Gold, Diamond, SkillPoint, EquipmentAmplification, JewelryResources, Mileage, Lenght);
