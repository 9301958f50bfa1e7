/*
 * Drives the re-link of a save from one account to another through a local backend and checks what
 * is stored, shown and posted. The receive call only starts the work, and the answers come in over
 * the frames that follow. First a marker is stored under the old id, then a copy of the save under
 * the signed-in id, and only then does the live save change its link. Injected faults break,
 * repeat or delay those steps, and a failure must leave the old link in place and one post to try
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/save_records.h"
#include "data/save_store.h"
#include "items/item_manager.h"
#include "online/cloud_payload.h"
#include "platform/backend_faults.h"
#include "support/server_online_fixture.h"

namespace {

using Fault = platform::BackendFaults::Kind;
using platform::BackendOperation;

// Two accounts on the local backend: the save is linked to "old-1" while another account is signed in.
class RelinkTest : public test::ServerOnlineTest {
protected:
    // Signing in comes first because it supplies the id. The link is then set to another id, so a
    // re-link has work to do, and the dialog keys are cleared because tests compare the whole
    // list.
    void SetUp() override {
        test::ServerOnlineTest::SetUp();
        startSignedIn();
        signedIn = ServerManager::userID;
        ASSERT_FALSE(signedIn.empty());
        account().linkedAccountId = "old-1";
        dialog->keys.clear();
    }
    DataManager::GameData& account() { return *DataManager::currentGameData; }
    void relink() {
        EXPECT_TRUE(ItemManager::itemReceiveEvent(me(), ItemManager::ItemData(ItemManager::ItemType::ChangeAccount, 1)));
    }
    // The receiver: the re-link concerns the account, not the character.
    DataManager::CharacterData& me() { return receiver; }
    DataManager::CharacterData receiver{CharacterManagerTypes::CharacterType::Warrior, "Velor"};
    // Every value the backend holds, by key.
    std::map<std::string, std::string> stored() {
        std::string error;
        std::map<std::string, std::string> values;
        // A failed listing gives an empty map, and a failed read leaves an empty text under its
        // key.
        for (const auto& entry : service->keys("", error).value_or(std::vector<platform::LocalBackendService::KeyEntry>{}))
            values[entry.key] = service->value(entry.key, error).value_or("");
        return values;
    }
    // The copy stored under the id's chunks, or null.
    std::shared_ptr<DataManager::GameData> copyUnder(const std::string& id) {
        std::string text;
        // The underscore keeps the marker out: it is stored under the bare id, while the pieces of
        // a copy have keys that begin with the id and "_".
        for (const auto& [key, value] : stored())
            if (key.rfind(id + "_", 0) == 0) text += CloudPayload::parseChunk(value).text;
        std::string error;
        return text.empty() ? nullptr : decodeSave(text, error);
    }
    // The re-link posts in the mailbox.
    int relinkPosts() {
        int n = 0;
        // The mailbox may be null, as in the failure test, and a post may have no reward; both
        // count as no re-link post.
        if (account().totalPostBoxDataList)
            for (const auto& post : *account().totalPostBoxDataList)
                if (post->rewardData && post->rewardData->itemType == ItemManager::ItemType::ChangeAccount && post->rewardData->itemValue() == 1)
                    ++n;
        return n;
    }
    std::string signedIn;
    int shown(const std::string& key) { return static_cast<int>(std::count(dialog->keys.begin(), dialog->keys.end(), key)); }
};

TEST_F(RelinkTest, TheSameAccountShowsItsNoticeAndSendsNothing) {
    account().linkedAccountId = signedIn;
    const auto before = stored();
    relink();
    // Four frames are as many as the success test needs to finish, so a store wrongly started here
    // would have time to show.
    frames(4);
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"SAME_ACCOUNT"});
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(relinkPosts(), 0);
}

TEST_F(RelinkTest, SuccessStoresTheMarkerAndTheCopyAndMovesTheLiveSaveLast) {
    relink();
    frames(1);
    // The marker is stored; the copy is on its way and the live save still names the old account.
    EXPECT_EQ(stored()["old-1"], "--");
    EXPECT_EQ(account().linkedAccountId, "old-1");
    frames(3);
    const auto copy = copyUnder(signedIn);
    ASSERT_NE(copy, nullptr);
    // The stored copy must already name the new account, since that is the save found under the
    // new id.
    EXPECT_EQ(copy->linkedAccountId, signedIn);
    EXPECT_EQ(account().linkedAccountId, signedIn);
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"CHANGE_ACCOUNT_SUCCESS"});
    EXPECT_EQ(relinkPosts(), 0);
    // Now linked: a second re-link is the same account.
    dialog->close(true);
    relink();
    frames(2);
    // Only this key is counted, so the earlier success notice does not matter.
    EXPECT_EQ(shown("SAME_ACCOUNT"), 1);
}

TEST_F(RelinkTest, AFailedStepPostsOneRelinkItemAndLeavesTheLiveSave) {
    struct Case {
        const char* what;
        std::vector<platform::BackendFaults::Rule> rules;
        bool markerStored;  // the marker fails for "old-1" only
    };
    // The id in a rule chooses the step that fails: the old id hits the marker, the signed-in id
    // the copy.
    const std::vector<Case> cases{
        {"the marker fails", {{Fault::Fail, BackendOperation::StoreValue, "old-1"}}, false},
        {"the copy fails", {{Fault::Fail, BackendOperation::StoreValue, signedIn}}, true},
        {"the copy fails, answered twice",
         {{Fault::Duplicate, BackendOperation::StoreValue}, {Fault::Fail, BackendOperation::StoreValue, signedIn}}, true},
        {"the marker fails, answered twice and late",
         {{Fault::Duplicate, BackendOperation::StoreValue}, {Fault::Delay, BackendOperation::StoreValue, "", platform::BackendFaults::kEveryCall, 3},
          {Fault::Fail, BackendOperation::StoreValue, "old-1"}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case's own old account.
        const std::string oldId = c.markerStored ? "kept-" + std::to_string(&c - cases.data()) : "old-1";
        // Dropping the mailbox removes the previous row's post, so exactly one is expected again,
        // and it also shows that posting works from a null list.
        account().totalPostBoxDataList = nullptr;
        account().linkedAccountId = oldId;
        dialog->keys.clear();
        if (dialog->isOpen == true) dialog->close(true);
        // Rules add up, so the previous row's must go first.
        client->faults.off();
        for (const auto& rule : c.rules) client->faults.add(rule);
        relink();
        // Twelve frames leave room for the row whose answers are both repeated and delayed.
        frames(12);
        // Comparing the full list proves that a failure answered twice still shows one notice.
        EXPECT_EQ(dialog->keys, std::vector<std::string>{"PROBLEM_TO_SERVER_TRY_AGAIN"});
        EXPECT_EQ(relinkPosts(), 1);
        EXPECT_EQ(account().linkedAccountId, oldId);
        EXPECT_EQ(stored().count(oldId), c.markerStored ? 1u : 0u);
        EXPECT_EQ(copyUnder(signedIn), nullptr);
    }
}

TEST_F(RelinkTest, ADuplicatedAnswerChangesNothingMore) {
    // This rule names no id, so it covers both the marker and the copy. Handling either answer
    // again could show a second notice or leave a post, which the checks below exclude.
    client->faults.add({Fault::Duplicate, BackendOperation::StoreValue});
    relink();
    frames(8);
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"CHANGE_ACCOUNT_SUCCESS"});
    EXPECT_EQ(account().linkedAccountId, signedIn);
    EXPECT_EQ(relinkPosts(), 0);
    ASSERT_NE(copyUnder(signedIn), nullptr);
}

}  // namespace
