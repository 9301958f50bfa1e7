#pragma once

// The cell forms of the balance sheets beyond what the sheet reader knows: the enumerations they
// name, stat cells, drop cells and the range of number columns.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/balance_manager.h"
#include "items/drop_item_manager_types.h"
#include "tools/sheets/sheet_reader.h"

struct BalanceSheetCells {
    // The cell types for a SheetReader of the balance sheets.
    static const SheetReader::CellTypes& types();

    // A stat cell: "Stat=value;Stat=value", every value above 0; empty or "-" for none.
    static std::optional<BalanceManager::StatData> parseStats(std::string_view cell, std::string& reason);
    // A drop cell: "Weapon", "Armor", "Accessory", "Consumable:Name", "Etc:Name" or "Currency:amount".
    static std::shared_ptr<DropItemManagerTypes::DropItemDataType> parseDrop(std::string_view cell, std::string& reason);
};
