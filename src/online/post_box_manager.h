#pragma once

#include <string>

#include "core/singleton.h"
#include "items/item_manager_types.h"

// The mailbox: the local posts kept in the save and the server's posts.
class PostBoxManager : public Singleton<PostBoxManager> {
    VELOR_CLASS(PostBoxManager)
public:
    // Appends a local post carrying the item to the account's mailbox under the next post id and,
    // with refreshIndicator, redraws the HUD's red dots; the caller saves. Stand-in: nothing lists or
    // receives the post yet (comes with the mailbox).
    static void addPost(const std::string& title, const std::string& description, const ItemManagerTypes::ItemData& item,
                        bool refreshIndicator);
};
