#pragma once

#include <cstdint>

#include "core/record/enum_names.h"

// QuestManager::QuestType: the kind of a main quest. It lives outside its manager so that the balance
// records, which the manager's header includes, can store it.
enum class QuestType : std::int32_t {
    None = -1,
    Hunt = 0,
    CollectEtcItem = 1,
    SoulStone = 2,
    Gold = 3,
    ConversationNPC = 4,
    EquipWeapon = 5,
    MoveToField = 6,
    SpawnBoss = 7,
    CollectConsumableItem = 8,
    HuntMiniBoss = 9,
    Length = 10,
};

VELOR_ENUM(QuestType, "QuestManager+QuestType", None, Hunt, CollectEtcItem, SoulStone, Gold, ConversationNPC,
           EquipWeapon, MoveToField, SpawnBoss, CollectConsumableItem, HuntMiniBoss, Length);
