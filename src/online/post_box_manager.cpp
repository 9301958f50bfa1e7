/*
 * Handles two mailboxes side by side: posts kept in the save, and posts the server holds. A save
 * post is claimed on the spot, by giving the reward, removing the post and saving. A server post
 * is claimed by an API call, and its reward is given when the answer comes. totalPostBoxData is a
 * joined copy of both lists, so refreshPostBoxSlotData has to run after either list changes and
 * before an open window is redrawn.
 */
#include "online/post_box_manager.h"

#include <algorithm>
#include <any>
#include <memory>
#include <utility>

#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/debug_manager.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "items/item_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/items/ui_window_post_box.h"

namespace {

const bool mailboxReset = engine::StaticReset::add([] { PostBoxManager::totalPostBoxData.clear(); });

void refreshIndicator() {
    if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshIndicatorObjects(false);
}

void redrawOpenWindow() {
    if (UIWindowPostBox* window = UIWindowPostBox::instance(); window != nullptr && window->isOpen == true) window->refreshUI();
}

}  // namespace

// Puts a post in the save's list in memory. It neither writes the save nor rebuilds
// totalPostBoxData, and without a loaded save the post is dropped silently.
void PostBoxManager::addPost(const std::string& title, const std::string& description, const ItemManagerTypes::ItemData& item,
                             bool refreshIndicator) {
    const auto& account = DataManager::currentGameData;
    if (account == nullptr) return;
    if (account->totalPostBoxDataList == nullptr) account->totalPostBoxDataList = DataManager::CharacterData::newList<DataManager::PostData>();
    auto post = std::make_shared<DataManager::PostData>();
    // The counter only moves forward here, so removing a post doesn't free its id: at 7 the new
    // post gets 7 and the next one 8. getPostData relies on ids being unique.
    post->id = account->targetPostBoxIndex++;
    post->title = title;
    post->description = description;
    // The post gets its own copy, so later changes to the caller's item don't reach the reward.
    post->rewardData = std::make_shared<ItemManagerTypes::ItemData>(item);
    account->totalPostBoxDataList->push_back(post);
    // The parameter hides the function of the same name, hence the leading colons.
    if (refreshIndicator) ::refreshIndicator();
}

void PostBoxManager::removePost(const std::shared_ptr<DataManager::PostData>& post) {
    const auto& account = DataManager::currentGameData;
    // Matches the same post object, not an equal id; a post that isn't in the list changes
    // nothing.
    if (account != nullptr && account->totalPostBoxDataList != nullptr) std::erase(*account->totalPostBoxDataList, post);
    refreshIndicator();
}

void PostBoxManager::removePost(const std::shared_ptr<ServerManager::PostBoxData>& post) {
    std::erase(ServerManager::currentServerData.totalPostBoxDataList, post);
    refreshIndicator();
}

bool PostBoxManager::isExistPost(const std::shared_ptr<DataManager::PostData>& post) {
    const auto& account = DataManager::currentGameData;
    if (post == nullptr || account == nullptr || account->totalPostBoxDataList == nullptr) return false;
    const auto& list = *account->totalPostBoxDataList;
    return std::find(list.begin(), list.end(), post) != list.end();
}

std::shared_ptr<DataManager::PostData> PostBoxManager::getPostData(std::int64_t id) {
    const auto& account = DataManager::currentGameData;
    if (account == nullptr || account->totalPostBoxDataList == nullptr) return nullptr;
    for (const auto& post : *account->totalPostBoxDataList)
        if (post != nullptr && post->id == id) return post;
    return nullptr;
}

bool PostBoxManager::receivePost(std::int64_t id) {
    // This shared pointer keeps the post alive while the claim takes it out of the list.
    const auto post = getPostData(id);
    return post != nullptr && receivePost(post);
}

bool PostBoxManager::receivePost(const std::shared_ptr<DataManager::PostData>& post) {
    if (!isExistPost(post) || post->rewardData == nullptr) return false;
    // Tested before the reward is given, so a post of this type stays claimable when the cloud
    // save isn't possible.
    if (post->rewardData->itemType == ItemManagerTypes::ItemType::ChangeAccount && !DataManager::isCanSaveToCloud(true, true)) return false;
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return false;
    // A refused reward keeps its post, and nothing is saved.
    if (!ItemManager::itemReceiveEvent(*record, *post->rewardData)) return false;
    // Removed before saving; otherwise the written save would hold both the reward and the post,
    // and the post could be claimed again after a reload.
    removePost(post);
    DataManager::saveData(true);
    refreshPostBoxSlotData();
    redrawOpenWindow();
    AudioManager::playEffectSound("fx_change_option", 1.0f);
    return true;
}

// Claims a server post. done, when given, hears true only if the reward reached the character, so
// a matched answer whose reward was refused still reports false.
void PostBoxManager::receivePost(const std::shared_ptr<ServerManager::PostBoxData>& post, std::function<void(bool)> done) {
    const auto& list = ServerManager::currentServerData.totalPostBoxDataList;
    if (post == nullptr || post->isUseUnderWay || std::find(list.begin(), list.end(), post) == list.end()) {
        if (done) done(false);
        return;
    }
    // Set before the call, so a second claim of the same post is turned away until the answer
    // arrives.
    post->isUseUnderWay = true;
    // Shared, so that copies of the callback see the same flag; a plain bool captured by value
    // would be separate in each copy.
    auto answered = std::make_shared<bool>(false);
    ServerManager::callAPI(ServerManager::APIType::PostBox_Use, std::any(post), [post, answered, done = std::move(done)](bool matched) {
        // A repeated answer has nothing left to do: the first took the post out.
        if (*answered) return;
        *answered = true;
        // Cleared on failure too, which lets a post that is still listed be claimed again.
        post->isUseUnderWay = false;
        bool credited = false;
        if (matched) {
            // The answer has taken the post out of the list, so a repeated answer finds nothing.
            const auto item = post->currentItemData();
            // Looked up when the answer arrives, since the character may have changed since the
            // call.
            const auto record = CharacterManager::currentCharacterRecord();
            if (item != nullptr) {
                credited = record != nullptr && ItemManager::itemReceiveEvent(*record, *item);
                // The server has already used the post, so it can't simply be claimed again. The
                // log keeps the uid, item code and count needed to trace the lost reward.
                if (!credited) {
                    std::string reason = record != nullptr ? "its reward was refused" : "no character plays";
                    DebugManager::LogError("The mail post " + post->uid + " was used but " + reason + ": item_code " + post->itemCode +
                                           ", item_count " + std::to_string(static_cast<long long>(post->value)));
                    UIWindowDialog::openDialog("PROBLEM_TO_SERVER_TRY_AGAIN", UIWindowDialog::DialogType::CloseUI, true);
                }
            }
            if (credited) {
                DataManager::saveData(true);
                AudioManager::playEffectSound("fx_change_option", 1.0f);
            }
        }
        // Runs after failed answers as well, so the joined list follows whatever the call did to
        // the server's list.
        refreshPostBoxSlotData();
        redrawOpenWindow();
        if (done) done(credited);
    }, true);
}

// Rebuilds the joined list with the save's posts first and the server's after them: two and three
// posts give places 0 to 1 and 2 to 4. Without a loaded save the server's posts are still listed.
void PostBoxManager::refreshPostBoxSlotData() {
    totalPostBoxData.clear();
    if (const auto& account = DataManager::currentGameData; account != nullptr && account->totalPostBoxDataList != nullptr)
        for (const auto& post : *account->totalPostBoxDataList)
            if (post != nullptr) totalPostBoxData.emplace_back(post);
    for (const auto& post : ServerManager::currentServerData.totalPostBoxDataList) totalPostBoxData.emplace_back(post);
}

bool PostBoxManager::isShowIndicator() {
    if (ServerManager::isGuest) return false;
    // The joined list is as old as its last refresh; postBoxCount can light the indicator even
    // while that list is empty.
    return !totalPostBoxData.empty() || ServerManager::currentServerData.postBoxCount > 0;
}
