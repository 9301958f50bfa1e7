#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "data/data_manager.h"
#include "items/item_manager_types.h"
#include "online/server_manager.h"

// The mailbox: the local posts kept in the save and the server's posts, merged into one list
// (local posts first) and received once each.
class PostBoxManager : public Singleton<PostBoxManager> {
    VELOR_CLASS(PostBoxManager)
public:
    // One row of the merged list: exactly one of the two posts is set.
    struct PostBoxSlotData {
        std::shared_ptr<DataManager::PostData> localPostBoxData;
        std::shared_ptr<ServerManager::PostBoxData> serverPostBoxData;

        explicit PostBoxSlotData(std::shared_ptr<DataManager::PostData> post) : localPostBoxData(std::move(post)) {}
        explicit PostBoxSlotData(std::shared_ptr<ServerManager::PostBoxData> post) : serverPostBoxData(std::move(post)) {}
        bool isLocalPost() const { return localPostBoxData != nullptr; }
    };

    // The merged list the mailbox window shows, as refreshPostBoxSlotData last built it.
    static inline std::vector<PostBoxSlotData> totalPostBoxData;

    // Appends a local post carrying the item to the account's mailbox under the next post id and,
    // with refreshIndicator, redraws the HUD's red dots; the caller saves.
    static void addPost(const std::string& title, const std::string& description, const ItemManagerTypes::ItemData& item,
                        bool refreshIndicator);
    // Takes the post out of its list (the save's or the connection record's) and redraws the HUD's
    // red dots; saves nothing and tells the backend nothing.
    static void removePost(const std::shared_ptr<DataManager::PostData>& post);
    static void removePost(const std::shared_ptr<ServerManager::PostBoxData>& post);
    // The local post is still in the save's list.
    static bool isExistPost(const std::shared_ptr<DataManager::PostData>& post);
    // The local post with that id, or null.
    static std::shared_ptr<DataManager::PostData> getPostData(std::int64_t id);

    // Credits a local post's reward to the current character, then takes the post out, saves with
    // force, redraws an open mailbox and plays "fx_change_option". False, with nothing changed, when
    // the post is gone, the account-change item may not be used now, or the reward is refused.
    static bool receivePost(const std::shared_ptr<DataManager::PostData>& post);
    // receivePost of the local post with that id; false when there is none.
    static bool receivePost(std::int64_t id);
    // Asks the backend to use a listed server post, once: the answer takes it out of the list,
    // and a matching one credits it, saves with force and plays "fx_change_option". done hears
    // once whether it was credited; a post gone or already being used sends nothing and hears false.
    static void receivePost(const std::shared_ptr<ServerManager::PostBoxData>& post, std::function<void(bool)> done = {});

    // Rebuilds totalPostBoxData: the local posts in save order, then the server posts in listing order.
    static void refreshPostBoxSlotData();
    // The HUD's mail dot: never for a guest; else the merged list is not empty or the backend
    // counts posts.
    static bool isShowIndicator();
};
