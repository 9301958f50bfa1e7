#pragma once

#include <cstdint>

#include "core/record/enum_names.h"

// GameResourcesManager::GameResourceType, apart from the manager so that the record headers need not
// include it (the manager names it by an alias).
struct GameResourcesManagerTypes {
    enum class GameResourceType : std::int32_t {
        None = -1, Exp, Gold, Diamond, SkillPoint, EquipmentAmplification, JewelryResources, Mileage, Lenght,
    };
};

VELOR_ENUM(GameResourcesManagerTypes::GameResourceType, "GameResourcesManager+GameResourceType",
           None, Exp, Gold, Diamond, SkillPoint, EquipmentAmplification, JewelryResources, Mileage, Lenght);
