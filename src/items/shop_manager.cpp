/*
 * Tests whether the account's mileage figures agree, and records product deliveries in the call
 * log.
 */
#include "items/shop_manager.h"

#include "core/stand_in_call_log.h"
#include "data/save_records.h"
#include "ui/framework/ui_window_dialog.h"

bool ShopManager::isTrulyData() {
    const auto& data = DataManager::currentGameData;
    // Added in 64 bits, so two large 32-bit counts cannot overflow. Without an account the check
    // fails too.
    if (data != nullptr && static_cast<std::int64_t>(data->usedMileage) + data->mileage == data->totalMileage) return true;
    UIWindowDialog::openSimpleDialog("[ERROR Code]\n665", false);
    return false;
}

void ShopManager::purchseSuccessEvent(ShopProductType productType) { StandInCallLog::record("ShopManager::purchseSuccessEvent", productType); }
