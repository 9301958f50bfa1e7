#include "online/post_box_manager.h"

#include <memory>

#include "data/save_records.h"
#include "ui/hud/ui_window_ingame.h"

void PostBoxManager::addPost(const std::string& title, const std::string& description, const ItemManagerTypes::ItemData& item,
                             bool refreshIndicator) {
    const auto& account = DataManager::currentGameData;
    if (account == nullptr) return;
    if (account->totalPostBoxDataList == nullptr) account->totalPostBoxDataList = DataManager::CharacterData::newList<DataManager::PostData>();
    auto post = std::make_shared<DataManager::PostData>();
    post->id = account->targetPostBoxIndex++;
    post->title = title;
    post->description = description;
    post->rewardData = std::make_shared<ItemManagerTypes::ItemData>(item);
    account->totalPostBoxDataList->push_back(post);
    if (!refreshIndicator) return;
    if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshIndicatorObjects(false);
}
