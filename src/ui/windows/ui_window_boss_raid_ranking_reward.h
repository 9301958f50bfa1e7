#pragma once

#include <memory>
#include <vector>

#include "items/item_manager_types.h"
#include "ui/hud/stand_in_window.h"

// The boss raid's ranking reward window: the three special buffs and, per reward tier, the score
// it needs, its reward and whether it was received. Stand-in: keeps the tier rows it would draw
// and opens without drawing (comes with the ranking reward window).
class UIWindowBossRaidRankingReward : public StandInWindow<UIWindowBossRaidRankingReward> {
    VELOR_CLASS(UIWindowBossRaidRankingReward)
public:
    struct TierRow {
        int tier = 0;
        int requireDifficulty = 0;
        std::shared_ptr<ItemManagerTypes::ItemData> reward;
        bool isReceived = false;
    };
    // Builds the tier rows from the account's received flags, then opens.
    void openUI();
    std::vector<TierRow> tierRows;
};
