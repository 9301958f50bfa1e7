#include "items/safe_manager.h"

bool SafeManager::isCanPushToSafe(InventoryManagerTypes::InventoryEtcItemType etcItemType) {
    using Etc = InventoryManagerTypes::InventoryEtcItemType;
    switch (etcItemType) {
        case Etc::BossRaidTicket:
        case Etc::ChangeJobStone:
        case Etc::DungeonTicket:
        case Etc::ChalangeTopTicket:
        case Etc::Beef:
        case Etc::Egg:
        case Etc::SeaweedFlake:
        case Etc::SpringOnion:
        case Etc::Water:
        case Etc::AwakenScroll: return false;
        default: return true;
    }
}
