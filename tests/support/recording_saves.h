#pragma once

#include <algorithm>
#include <vector>

#include "data/save_records.h"

namespace test {

// A DataManager that loads nothing and keeps the saves it is asked for (their force flags)
// instead of writing them.
class RecordingSaves : public DataManager {
    VELOR_CLASS(RecordingSaves)
public:
    void loadData() override {}
    void writeSave(bool force) override { saves.push_back(force); }
    long forcedSaves() const { return std::count(saves.begin(), saves.end(), true); }
    std::vector<bool> saves;
};

}  // namespace test
