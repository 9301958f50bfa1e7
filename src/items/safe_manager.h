#pragma once

#include "core/singleton.h"
#include "items/inventory_manager_types.h"

// The account's vault, shared by all its characters.
class SafeManager : public Singleton<SafeManager> {
    VELOR_CLASS(SafeManager)
public:
    // Whether etc items of the type may go into the vault: the tickets, the job-change stone, the
    // lunar ingredients and the awakening scroll may not.
    static bool isCanPushToSafe(InventoryManagerTypes::InventoryEtcItemType etcItemType);
};
