/*
 * Runs the timed reward track on two values in the account's game data, a timer and the index of
 * the current slot. onFrame adds frame time until the timer is full, and receiveEvent then posts
 * that slot's item, resets the timer and moves to the next slot. Both call keepInRange first,
 * since the index goes straight into dailyRewardItemList, which onCreate must have filled.
 */
#include "modes/daily_reward_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "engine/time/time.h"
#include "modes/daily_quest_manager.h"
#include "online/post_box_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/items/ui_window_daily_reward.h"

namespace {

// A damaged save's slot outside the track, or a negative or non-finite timer, reads as 0.
void keepInRange(DataManager::GameData& data) {
    const int length = static_cast<int>(DailyRewardManager::dailyRewardItemList.size());
    // With fifteen items, index 15 becomes 0. The max keeps 0 as the one accepted index while the
    // track is empty.
    if (data.targetDailyRewardIndex < 0 || data.targetDailyRewardIndex >= std::max(length, 1)) data.targetDailyRewardIndex = 0;
    // NaN fails every comparison, so it needs the explicit finite test; an infinite timer would
    // otherwise count as full.
    if (!std::isfinite(data.dailyRewardTimer) || data.dailyRewardTimer < 0.0) data.dailyRewardTimer = 0.0;
}

void refreshRewardMark() {
    UIWindowIngame* hud = UIWindowIngame::instance();
    if (hud != nullptr && hud->isOpen.value_or(false)) hud->refreshDailyReward();
}

}  // namespace

void DailyRewardManager::onCreate() {
    // The list is static, so a later manager keeps the one already there. Saves store only a
    // position in it: reordering the items changes what a saved index pays.
    if (!dailyRewardItemList.empty()) return;
    using Item = ItemManagerTypes::ItemData;
    using Etc = InventoryManagerTypes::InventoryEtcItemType;
    using Consumable = InventoryManagerTypes::InventoryConsumableItemType;
    using Resource = GameResourcesManagerTypes::GameResourceType;
    dailyRewardItemList = {
        Item(Etc::WeaponReinforcementScroll, 10),    Item(Etc::WeaponPromotionStone, 10),
        Item(Etc::ArmorReinforcementScroll, 10),     Item(Etc::ArmorPromotionStone, 10),
        Item(Etc::AccessoryReinforcementScroll, 10), Item(Etc::AccessoryPromotionStone, 10),
        Item(Resource::Gold, 200000),                Item(Consumable::MaterialChest, 10),
        Item(Resource::Diamond, 200),                Item(Etc::Jewelry, 1),
        Item(Etc::EquipmentAmplificationStone, 10),  Item(Consumable::WorldMapWarpScroll, 10),
        Item(Consumable::WeaponChest_S, 1),          Item(Consumable::ArmorChest_S, 2),
        Item(Consumable::AccessoryChest_S, 2),
    };
}

void DailyRewardManager::onFrame() {
    const auto& data = DataManager::currentGameData;
    if (!DataManager::isLoadedData || data == nullptr) return;
    // The repair comes before the timer is advanced, as NaN would fail the comparison below and
    // never count up again. The cap then turns 7199.5 plus a 3 second frame into exactly 7200,
    // which isCanGetReward accepts.
    keepInRange(*data);
    // One long frame (a machine woken from sleep) readies one reward, never more.
    if (data->dailyRewardTimer < rewardIntervalTime)
        data->dailyRewardTimer = std::min(data->dailyRewardTimer + static_cast<double>(engine::Time::unscaledDeltaTime()), rewardIntervalTime);
    refreshRewardMark();
}

bool DailyRewardManager::isCanGetReward() {
    const auto& data = DataManager::currentGameData;
    // Tests for a finite value itself, because callers may ask before keepInRange has run.
    return data != nullptr && std::isfinite(data->dailyRewardTimer) && data->dailyRewardTimer >= rewardIntervalTime;
}

void DailyRewardManager::receiveEvent(int index) {
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || dailyRewardItemList.empty()) return;
    keepInRange(*data);
    // A repeated click is refused because the first claim emptied the timer. Equality with the
    // repaired target also proves index is within the list.
    if (!isCanGetReward() || index != data->targetDailyRewardIndex) return;
    PostBoxManager::addPost(Util::Format(I18NManager::Get("DAILY_REWARD_POST_BOX_TITLE"), Util::Format("{0:N0}", index + 1)),
                            I18NManager::Get("DAILY_REWARD_POST_BOX_DESCRIPTION"),
                            dailyRewardItemList[static_cast<std::size_t>(index)], true);
    // The next wait starts at the claim; time spent with a full timer earns nothing extra.
    data->dailyRewardTimer = 0.0;
    // Slot 14 wraps to 0, as 15 % 15 = 0, and the track starts over.
    data->targetDailyRewardIndex = (index + 1) % static_cast<int>(dailyRewardItemList.size());
    // Saved only after the post, the timer and the slot have all changed, so a save never holds
    // the new slot with the old timer.
    DataManager::saveData(true);
    UIWindowDailyReward* window = UIWindowDailyReward::instance();
    if (window != nullptr && window->isOpen.value_or(false)) window->refreshUI();
    if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshDailyReward();
    DailyQuestManager::showRewardFeedback();
    UIWindowDialog::openSimpleDialog("DAILY_REWARD_PUSH_TO_POST_BOX", true);
}
