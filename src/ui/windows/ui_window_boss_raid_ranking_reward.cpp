/*
 * Builds one row per reward tier at each opening, joining BossRaidManager's tier data with the
 * account's received flags.
 */
#include "ui/windows/ui_window_boss_raid_ranking_reward.h"

#include "data/data_manager.h"
#include "data/save_records.h"
#include "modes/boss_raid_manager.h"

void UIWindowBossRaidRankingReward::openUI() {
    // Without this, a second opening would append the same tiers again.
    tierRows.clear();
    const auto& data = DataManager::currentGameData;
    for (const int tier : BossRaidManager::bossRaidRankingRewardDifficulty) {
        bool received = false;
        if (data != nullptr && data->bossRaidRankingRewardReceivedData != nullptr) {
            const auto it = data->bossRaidRankingRewardReceivedData->find(tier);
            // A tier counts as received only when its entry exists and is true; no account data,
            // no map or no entry leaves it false.
            received = it != data->bossRaidRankingRewardReceivedData->end() && it->second;
        }
        tierRows.push_back({tier, BossRaidManager::getBossRaidRewardRequireDifficulty(tier), BossRaidManager::getBossRaidRankingRewardData(tier),
                            received});
    }
    open();
}
