/*
 * Records each redraw request with the shown item's index, or -1 without a record.
 */
#include "ui/items/inventory_item_information_ui.h"

#include "core/stand_in_call_log.h"
#include "data/save_records.h"

void InventoryItemInformationUI::refreshInformationUI() {
    StandInCallLog::record("InventoryItemInformationUI::refreshInformationUI", currentInventoryData != nullptr ? currentInventoryData->itemIndex : -1);
}
