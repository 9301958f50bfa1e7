#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/balance_manager.h"

// Builds the balance tables from the balance sheets (one per table, read by SheetReader with the
// cells of BalanceSheetCells), checking every cell, every key space and every reference. Each
// problem is reported as "file:line: reason".
class BalanceSheetCompiler {
public:
    // The sheet names (base names) every build needs.
    static const std::vector<std::string>& sheetNames();

    // Adds one sheet; its base name ("monsters.tsv") selects the table. fileName is used in messages.
    void add(std::string_view fileName, std::string_view text);
    // The tables of every sheet added, or null when any check failed (see errors()).
    std::shared_ptr<BalanceManager::BalanceData> build();

    const std::vector<std::string>& errors() const { return errors_; }

private:
    struct Sheet {
        std::string fileName;
        std::string text;
    };
    std::map<std::string, Sheet> sheets_;
    std::vector<std::string> errors_;
};
