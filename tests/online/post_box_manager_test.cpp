#include "online/post_box_manager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <any>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "data/save_store.h"
#include "engine/resources/resources.h"
#include "engine/scene/templates.h"
#include "engine/time/time.h"
#include "online/server_answer.h"
#include "online/server_manager.h"
#include "support/effect_sounds.h"
#include "support/server_online_fixture.h"
#include "ui/items/ui_window_post_box.h"

namespace {

using json = nlohmann::json;
using Language = I18NManagerTypes::LanguageType;
using Resource = GameResourcesManagerTypes::GameResourceType;
using APIType = ServerManager::APIType;

TEST(PostBoxManager, ALocalPostTakesTheNextIdAndIsNotSaved) {
    const auto before = DataManager::currentGameData;
    DataManager::currentGameData = std::make_shared<DataManager::GameData>();
    DataManager::currentGameData->targetPostBoxIndex = 7;
    PostBoxManager::addPost("Title", "Text", ItemManagerTypes::ItemData(Resource::Diamond, 30.0), false);
    PostBoxManager::addPost("Second", "More", ItemManagerTypes::ItemData(Resource::Gold, 5.0), true);  // no HUD: no red dots
    const auto& posts = *DataManager::currentGameData->totalPostBoxDataList;
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0]->id, 7);
    EXPECT_EQ(posts[0]->title, "Title");
    EXPECT_EQ(posts[0]->description, "Text");
    EXPECT_EQ(posts[0]->rewardData->gameResourceType, Resource::Diamond);
    EXPECT_EQ(posts[0]->rewardData->realValue, 30.0);
    EXPECT_FALSE(posts[0]->exqireDate.has_value());
    EXPECT_EQ(posts[1]->id, 8);
    EXPECT_EQ(posts[1]->title, "Second");
    EXPECT_EQ(DataManager::currentGameData->targetPostBoxIndex, 9);
    DataManager::currentGameData = before;
}

// ---- the listing answer ----

class PostBoxListingTest : public ::testing::Test {
protected:
    void TearDown() override { ServerManager::currentServerData = {}; }
    static json item(json fields) {
        json base = {{"uid", "u1"}, {"item_code", "Gold"}, {"item_count", 5000}, {"expire_sec", 60}};
        for (const auto& [key, value] : fields.items()) {
            if (value.is_null()) base.erase(key);
            else base[key] = value;
        }
        return base;
    }
    static const std::vector<std::shared_ptr<ServerManager::PostBoxData>>& posts() { return ServerManager::currentServerData.totalPostBoxDataList; }
};

TEST_F(PostBoxListingTest, AnItemIsReadOrSkippedWhole) {
    const struct {
        const char* name;
        json fields;
        bool listed;
        const char* korean;
        const char* english;
    } cases[] = {
        {"both languages", {{"message", "Korean,제목,내용#English,Title,Text"}}, true, "제목", "Title"},
        {"a later entry of a language wins", {{"message", "English,First,a#Korean,제목,내용#English,Second,b"}}, true, "제목", "Second"},
        {"another language counts as none", {{"message", "French,Titre,Texte"}}, true, "", ""},
        {"no message", {}, true, "", ""},
        {"an empty message", {{"message", ""}}, true, "", ""},
        {"a language and a title only", {{"message", "Korean,제목#English,Title,Text"}}, false, "", ""},
        {"four pieces", {{"message", "English,Title,Text,More"}}, false, "", ""},
        {"an empty entry after a #", {{"message", "English,Title,Text#"}}, false, "", ""},
        {"a message that is no text", {{"message", 5}}, true, "", ""},
        {"no uid", {{"uid", nullptr}}, false, "", ""},
        {"no item_code", {{"item_code", nullptr}}, false, "", ""},
        {"no item_count", {{"item_count", nullptr}}, false, "", ""},
        {"no expire_sec", {{"expire_sec", nullptr}}, false, "", ""},
        {"a uid that is no text", {{"uid", 12}}, false, "", ""},
        {"count 0", {{"item_count", "0"}}, false, "", ""},
        {"count -5", {{"item_count", "-5"}}, false, "", ""},
        {"count 3.5", {{"item_count", "3.5"}}, false, "", ""},
        {"count 1e400", {{"item_count", "1e400"}}, false, "", ""},
        {"count abc", {{"item_count", "abc"}}, false, "", ""},
        {"count 2147483648", {{"item_count", 2147483648LL}}, false, "", ""},
        {"count 3.5 as a number", {{"item_count", 3.5}}, false, "", ""},
        {"count as text", {{"item_count", "2147483647"}}, true, "", ""},
        {"expiry as text", {{"expire_sec", "12.5"}}, true, "", ""},
        {"expiry abc", {{"expire_sec", "abc"}}, false, "", ""},
    };
    for (const auto& c : cases) {
        ServerAnswer::readPostBoxListAnswer({{"status", "SUCCESS"}, {"item", json::array({item(c.fields)})}});
        ASSERT_EQ(posts().size(), c.listed ? 1u : 0u) << c.name;
        if (!c.listed) continue;
        EXPECT_EQ(posts()[0]->title.at(Language::Korean), c.korean) << c.name;
        EXPECT_EQ(posts()[0]->title.at(Language::English), c.english) << c.name;
    }
}

TEST_F(PostBoxListingTest, TheTextsTheNumbersAndTheExpiryAreKept) {
    const engine::DateTime before = ServerManager::utcNow();
    ServerAnswer::readPostBoxListAnswer({{"status", "SUCCESS"},
                                         {"item", json::array({item({{"message", "Korean,제목,내용#English,Title,Text"}, {"item_count", "30"}}),
                                                               item({{"uid", "u2"}, {"expire_sec", -1}}), item({{"uid", "u3"}, {"expire_sec", 1e300}}),
                                                               item({{"uid", "u4"}, {"expire_sec", "-1e300"}})})}});
    const engine::DateTime after = ServerManager::utcNow();
    ASSERT_EQ(posts().size(), 4u);
    const auto& first = *posts()[0];
    EXPECT_EQ(first.uid, "u1");
    EXPECT_EQ(first.itemCode, "Gold");
    EXPECT_EQ(first.value, 30.0);
    EXPECT_EQ(first.message.at(Language::Korean), "내용");
    EXPECT_EQ(first.message.at(Language::English), "Text");
    EXPECT_EQ(first.remainSeconds, 60.0);
    EXPECT_GE(first.exqireTime, before.addSeconds(60));
    EXPECT_LE(first.exqireTime, after.addSeconds(60));
    // Below zero has already expired; past ten years is ten years, so the date stays in the calendar.
    EXPECT_LT(posts()[1]->exqireTime, before);
    EXPECT_EQ(posts()[2]->remainSeconds, 10.0 * 365 * 24 * 3600);
    EXPECT_EQ(posts()[3]->remainSeconds, -1.0);
    ASSERT_NE(first.currentItemData(), nullptr);
    EXPECT_EQ(first.currentItemData()->gameResourceType, Resource::Gold);
    EXPECT_EQ(first.currentItemData()->itemValue(), 30.0);
}

TEST_F(PostBoxListingTest, SkippedItemsLeaveTheRestAndTheCount) {
    ServerManager::currentServerData.postBoxCount = 9;
    ServerAnswer::readPostBoxListAnswer(
        {{"status", "SUCCESS"}, {"item", json::array({item({}), item({{"uid", nullptr}}), item({{"uid", "u3"}}), "not a map"})}});
    ASSERT_EQ(posts().size(), 2u);
    EXPECT_EQ(posts()[0]->uid, "u1");
    EXPECT_EQ(posts()[1]->uid, "u3");
    EXPECT_EQ(ServerManager::currentServerData.postBoxCount, 2);

    // No "item": the old posts go, the count stays.
    ServerAnswer::readPostBoxListAnswer({{"status", "SUCCESS"}});
    EXPECT_TRUE(posts().empty());
    EXPECT_EQ(ServerManager::currentServerData.postBoxCount, 2);

    // An "item" that is no list is a malformed answer: nothing changes.
    ServerAnswer::readPostBoxListAnswer({{"status", "SUCCESS"}, {"item", json::array({item({})})}});
    EXPECT_THROW(ServerAnswer::readPostBoxListAnswer({{"status", "SUCCESS"}, {"item", "u1"}}), ServerAnswer::Error);
    EXPECT_EQ(posts().size(), 1u);
}

TEST(PostBoxMessage, AnEntryOfOtherThanThreePiecesLeavesTheMapsAlone) {
    std::map<Language, std::string> title = {{Language::Korean, "k"}, {Language::English, "e"}};
    std::map<Language, std::string> message = title;
    EXPECT_FALSE(ServerManager::readPostBoxMessage("English,New,Text#Korean,제목", title, message));
    EXPECT_EQ(title.at(Language::English), "e");
    EXPECT_TRUE(ServerManager::readPostBoxMessage("English,New,Text", title, message));
    EXPECT_EQ(title.at(Language::English), "New");
    EXPECT_EQ(title.at(Language::Korean), "k");
}

// ---- receiving, against the local backend ----

// The server online fixture with a current character, the sounds, the mailbox window and a
// backend kept in a file, so a test can change a post behind the service's back.
class PostBoxReceiveTest : public test::ServerOnlineTest {
public:
    platform::BackendClient& backend() { return *client; }
    // Runs SQL on the backend's file beside the service.
    void sql(const char* statement) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(databasePath().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK) << statement;
        sqlite3_close(db);
    }

protected:
    void SetUp() override {
        ServerOnlineTest::SetUp();
        platform::BackendClient::setCurrent(nullptr);
        client.reset();
        service = std::make_unique<platform::LocalBackendService>(databasePath());
        service->mailClock = [this] { return clockMs; };
        client = std::make_unique<platform::BackendClient>(*service);
        platform::BackendClient::setCurrent(client.get());
        scene().find("Managers")->addComponent<ObjectPool>();
        engine::AudioClips::clear();
        engine::Resources::setOverride(std::string(AudioManager::kClipListResource), "fx_change_option\t0.3\n");
        ObjectPool::CreatePool<engine::AudioSource>(*engine::Templates::base("@AudioObject"), 2, false);
        engine::GameObject& managers = *scene().find("Managers");
        audio = &managers.addComponent<AudioManager>();
        managers.addComponent<GameResourcesManager>();
        auto& texts = managers.addComponent<I18NManager>();
        ASSERT_TRUE(texts.startLoadI18NDataFromDocs({})) << I18NManager::loadError();
        I18NManager::ChangeLanguage(I18NManager::LanguageType::English);
        window = &scene().createObject("PostBox").addComponent<UIWindowPostBox>();
        window->close(true);
        me = std::make_shared<DataManager::CharacterData>(CharacterManagerTypes::CharacterType::Warrior, "Velor");
        me->isMine = true;
        (*DataManager::currentGameData->characterDataList)[0] = me;
        DataManager::currentGameData->currentPlayingCharacterIndex = 0;
        startSignedIn();
        player = ServerManager::userID;
    }
    void TearDown() override {
        ServerManager::currentServerData = {};
        PostBoxManager::totalPostBoxData.clear();
        ServerOnlineTest::TearDown();
    }
    std::string databasePath() const { return folder / "mail.sqlite3"; }
    std::string mail(const std::string& code, std::int64_t count, std::int64_t expireSeconds = 0, const std::string& message = "") {
        std::string error;
        const auto uid = service->addMail("", code, count, message, expireSeconds, error);
        EXPECT_TRUE(uid) << error;
        return uid.value_or("");
    }
    // Lists the mailbox through the call frame; true when the call succeeded.
    bool list() {
        std::optional<bool> listed;
        ServerManager::callAPI(APIType::PostBox_Init, [&listed](bool ok) { listed = ok; });
        frames(2);
        EXPECT_TRUE(listed.has_value());
        PostBoxManager::refreshPostBoxSlotData();
        return listed.value_or(false);
    }
    std::shared_ptr<ServerManager::PostBoxData> serverPost(std::size_t index) {
        const auto& list = ServerManager::currentServerData.totalPostBoxDataList;
        return index < list.size() ? list[index] : nullptr;
    }
    double gold() { return GameResourcesManager::getGameResource(*me, Resource::Gold); }
    double diamonds() { return GameResourcesManager::getGameResource(*me, Resource::Diamond); }
    std::string savedBytes() {
        DataManager::waitForSaves();
        return engine::Files::readAll(folder / "data/data.tavudata").value_or("<none>");
    }
    std::int64_t usesOf(const std::string& uid) {
        std::string error;
        for (const auto& entry : service->mail("", error).value_or(std::vector<platform::LocalBackendService::MailEntry>{}))
            if (entry.uid == uid) return entry.uses;
        return -1;
    }
    std::vector<std::string> sounds() { return test::effectSoundsSince(*audio, seenSounds); }
    std::shared_ptr<DataManager::GameData> savedData() {
        DataManager::waitForSaves();
        const std::optional<std::string> text = engine::Files::readAll(folder / "data/data.tavudata");
        if (!text) return nullptr;
        std::string error;
        return decodeSave(*text, error);
    }

    std::int64_t clockMs = 1'800'000'000'000;
    AudioManager* audio = nullptr;
    int seenSounds = 0;
    UIWindowPostBox* window = nullptr;
    std::shared_ptr<DataManager::CharacterData> me;
    std::string player;
};

TEST_F(PostBoxReceiveTest, AMatchingUseCreditsOnceWithASaveAndTheSound) {
    const std::string uid = mail("Gold", 5000, 0, "Korean,골드,선물#English,Gold,A gift");
    ASSERT_TRUE(list());
    ASSERT_EQ(ServerManager::currentServerData.postBoxCount, 1);
    const auto post = serverPost(0);
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->currentTitle(), "Gold");
    const double goldBefore = gold();
    std::vector<bool> heard;
    PostBoxManager::receivePost(post, [&heard](bool credited) { heard.push_back(credited); });
    // A second receive before the answer sends nothing.
    PostBoxManager::receivePost(post, [&heard](bool credited) { heard.push_back(credited); });
    EXPECT_EQ(client->pendingCount(), 1u);
    frames(2);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_EQ(gold(), goldBefore + 5000);
    EXPECT_EQ(usesOf(uid), 1);
    const auto saved = savedData();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(GameResourcesManager::getGameResource(*(*saved->characterDataList)[0], Resource::Gold), gold());
    EXPECT_TRUE(ServerManager::currentServerData.totalPostBoxDataList.empty());
    EXPECT_EQ(ServerManager::currentServerData.postBoxCount, 0);
    EXPECT_TRUE(PostBoxManager::totalPostBoxData.empty());
    EXPECT_EQ(sounds(), (std::vector<std::string>{"fx_change_option"}));
    EXPECT_FALSE(overlayOpen());
    // Used: the next listing no longer has it, and a receive of the old post sends nothing.
    ASSERT_TRUE(list());
    EXPECT_TRUE(ServerManager::currentServerData.totalPostBoxDataList.empty());
    PostBoxManager::receivePost(post, [&heard](bool credited) { heard.push_back(credited); });
    EXPECT_EQ(client->pendingCount(), 0u);
}

TEST_F(PostBoxReceiveTest, UseAnswersThatCreditNothing) {
    using platform::BackendFaults;
    const struct {
        const char* name;
        // What the test does to the listed post or the backend before the use.
        std::function<void(PostBoxReceiveTest&, ServerManager::PostBoxData&)> prepare;
        bool staysListed;
        int creditsAfter;
        int countAfter;
        const char* dialog;
    } cases[] = {
        {"another code: the post goes, nothing credited",
         [](PostBoxReceiveTest&, ServerManager::PostBoxData& post) { post.itemCode = "Diamond"; }, false, 0, 0, ""},
        {"a failed status changes nothing",
         [](PostBoxReceiveTest& t, ServerManager::PostBoxData&) { t.backend().faults.add({BackendFaults::Kind::Fail, platform::BackendOperation::UseMail}); },
         true, 0, 1, ""},
        {"a duplicated answer credits once",
         [](PostBoxReceiveTest& t, ServerManager::PostBoxData&) {
             t.backend().faults.add({BackendFaults::Kind::Duplicate, platform::BackendOperation::UseMail});
         },
         false, 1, 0, ""},
        {"a count that does not read: consumed, logged, told",
         [](PostBoxReceiveTest& t, ServerManager::PostBoxData&) { t.sql("UPDATE mail SET item_count = -5"); }, false, 0, 0,
         "PROBLEM_TO_SERVER_TRY_AGAIN"},
        {"a code the game does not know: consumed, nothing credited",
         [](PostBoxReceiveTest& t, ServerManager::PostBoxData& post) {
             t.sql("UPDATE mail SET item_code = 'NoSuchThing'");
             post.itemCode = "NoSuchThing";
         },
         false, 0, 0, ""},
    };
    for (const auto& c : cases) {
        client->faults.off();
        sql("DELETE FROM mail");
        mail("Gold", 5000);
        ASSERT_TRUE(list()) << c.name;
        const auto post = serverPost(0);
        ASSERT_NE(post, nullptr) << c.name;
        c.prepare(*this, *post);
        const double goldBefore = gold();
        dialog->keys.clear();
        sounds();
        std::vector<bool> heard;
        PostBoxManager::receivePost(post, [&heard](bool credited) { heard.push_back(credited); });
        frames(3);
        EXPECT_EQ(gold() - goldBefore, 5000.0 * c.creditsAfter) << c.name;
        EXPECT_EQ(serverPost(0) == post, c.staysListed) << c.name;
        EXPECT_EQ(ServerManager::currentServerData.postBoxCount, c.countAfter) << c.name;
        EXPECT_FALSE(post->isUseUnderWay) << c.name;
        // The caller hears once whether something was credited.
        EXPECT_EQ(heard, std::vector<bool>{c.creditsAfter > 0}) << c.name;
        EXPECT_EQ(sounds().size(), static_cast<std::size_t>(c.creditsAfter)) << c.name;
        if (*c.dialog != '\0') EXPECT_EQ(dialog->keys, (std::vector<std::string>{c.dialog})) << c.name;
        else EXPECT_TRUE(dialog->keys.empty()) << c.name;
        dialog->close(true);
        EXPECT_FALSE(overlayOpen()) << c.name;
    }
}

TEST_F(PostBoxReceiveTest, ACountOfZeroStaysZero) {
    mail("Gold", 10);
    ASSERT_TRUE(list());
    ServerManager::currentServerData.postBoxCount = 0;
    const double goldBefore = gold();
    PostBoxManager::receivePost(serverPost(0));
    frames(2);
    EXPECT_EQ(ServerManager::currentServerData.postBoxCount, 0);
    EXPECT_EQ(gold(), goldBefore + 10);
}

TEST_F(PostBoxReceiveTest, AFailedListingKeepsTheOldPosts) {
    mail("Gold", 10);
    ASSERT_TRUE(list());
    mail("Diamond", 3);
    client->faults.add({platform::BackendFaults::Kind::Fail, platform::BackendOperation::ListMail});
    EXPECT_FALSE(list());
    ASSERT_EQ(ServerManager::currentServerData.totalPostBoxDataList.size(), 1u);
    EXPECT_EQ(serverPost(0)->itemCode, "Gold");
}

TEST_F(PostBoxReceiveTest, LocalPostsComeFirstAndLeaveTheSaveWhenReceived) {
    auto& account = *DataManager::currentGameData;
    account.targetPostBoxIndex = 4;
    mail("Gold", 10);
    PostBoxManager::addPost("First", "a", ItemManagerTypes::ItemData(Resource::Diamond, 3.0), false);
    PostBoxManager::addPost("Second", "b", ItemManagerTypes::ItemData(ItemManagerTypes::ItemType::NormalSkinCard, 1.0), false);
    ASSERT_TRUE(list());
    const auto& rows = PostBoxManager::totalPostBoxData;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].isLocalPost());
    EXPECT_TRUE(rows[1].isLocalPost());
    EXPECT_FALSE(rows[2].isLocalPost());
    EXPECT_EQ(rows[0].localPostBoxData->id, 4);
    EXPECT_EQ(rows[1].localPostBoxData->id, 5);

    // The skin card is really delivered; the post leaves the save written at once.
    const std::size_t skinsBefore = me->characterSkinDataList->size();
    EXPECT_TRUE(PostBoxManager::receivePost(std::int64_t{5}));
    EXPECT_EQ(me->characterSkinDataList->size(), skinsBefore + 1);
    EXPECT_EQ(PostBoxManager::getPostData(5), nullptr);
    EXPECT_FALSE(PostBoxManager::receivePost(std::int64_t{5}));
    EXPECT_EQ(me->characterSkinDataList->size(), skinsBefore + 1);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"fx_change_option"}));
    const auto saved = savedData();
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->totalPostBoxDataList->size(), 1u);
    EXPECT_EQ((*saved->totalPostBoxDataList)[0]->id, 4);
    EXPECT_EQ(saved->targetPostBoxIndex, 6);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].localPostBoxData->id, 4);

    // The counter keeps counting after a post was received.
    PostBoxManager::addPost("Third", "c", ItemManagerTypes::ItemData(Resource::Gold, 1.0), false);
    EXPECT_EQ(account.totalPostBoxDataList->back()->id, 6);
    EXPECT_EQ(account.targetPostBoxIndex, 7);
}

TEST_F(PostBoxReceiveTest, AnAccountChangeTooSoonOrARefusedRewardKeepsThePost) {
    auto& account = *DataManager::currentGameData;
    // Within 30 minutes of the last cloud save the account-change item waits, with its wording.
    account.lastCloudSavedTime = ServerManager::now().addMinutes(-10).ticks();
    PostBoxManager::addPost("Change", "c", ItemManagerTypes::ItemData(ItemManagerTypes::ItemType::ChangeAccount, 1.0), false);
    const auto change = account.totalPostBoxDataList->back();
    // A negative amount is one the rewards refuse.
    PostBoxManager::addPost("Broken", "b", ItemManagerTypes::ItemData(Resource::Gold, -5.0), false);
    const auto refused = account.totalPostBoxDataList->back();
    DataManager::saveData(true);
    const std::string before = savedBytes();
    const double goldBefore = gold();

    EXPECT_FALSE(PostBoxManager::receivePost(change));
    ASSERT_EQ(dialog->keys.size(), 1u);
    EXPECT_NE(dialog->keys[0].find("the account cannot be changed now"), std::string::npos) << dialog->keys[0];
    dialog->close(true);
    EXPECT_FALSE(PostBoxManager::receivePost(refused));
    EXPECT_TRUE(PostBoxManager::isExistPost(change));
    EXPECT_TRUE(PostBoxManager::isExistPost(refused));
    EXPECT_EQ(gold(), goldBefore);
    EXPECT_EQ(savedBytes(), before);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(PostBoxReceiveTest, TheMailDotNeverShowsForAGuest) {
    EXPECT_FALSE(PostBoxManager::isShowIndicator());
    ServerManager::currentServerData.postBoxCount = 2;
    EXPECT_TRUE(PostBoxManager::isShowIndicator());
    ServerManager::currentServerData.postBoxCount = 0;
    PostBoxManager::addPost("Local", "l", ItemManagerTypes::ItemData(Resource::Gold, 1.0), false);
    PostBoxManager::refreshPostBoxSlotData();
    EXPECT_TRUE(PostBoxManager::isShowIndicator());
    ServerManager::isGuest = true;
    EXPECT_FALSE(PostBoxManager::isShowIndicator());
}

// ---- the window ----

TEST_F(PostBoxReceiveTest, OpeningListsAfterTheStartAndRefusesOthers) {
    mail("Gold", 10, 0, "English,Gold,For you");
    PostBoxManager::addPost("Local", "l", ItemManagerTypes::ItemData(Resource::Gold, 1.0), false);
    window->openUI();
    EXPECT_TRUE(window->isOpening());
    EXPECT_TRUE(overlayOpen());
    frames(4);
    EXPECT_FALSE(window->isOpening());
    EXPECT_EQ(window->isOpen, true);
    EXPECT_FALSE(overlayOpen());
    ASSERT_EQ(window->rowTexts().size(), 2u);
    EXPECT_EQ(window->rowTexts()[0].title, "Local");
    EXPECT_EQ(window->rowTexts()[0].remainTime, "");
    EXPECT_EQ(window->rowTexts()[1].title, "Gold");
    EXPECT_EQ(window->rowTexts()[1].description, "For you");
    EXPECT_TRUE(window->rowTexts()[1].hasReward);
    EXPECT_EQ(window->rowTexts()[1].remainTime.rfind(I18NManager::Get("POST_REMAIN_TIME") + "\n", 0), 0u);
    window->close(true);

    // A failed listing: its dialog, the window stays closed.
    client->faults.add({platform::BackendFaults::Kind::Fail, platform::BackendOperation::ListMail});
    window->openUI();
    frames(4);
    EXPECT_EQ(dialog->keys, (std::vector<std::string>{"PROBLEM_TO_SERVER_TRY_AGAIN"}));
    EXPECT_NE(window->isOpen, true);
    EXPECT_FALSE(overlayOpen());
    client->faults.off();
    dialog->close(true);

    // A guest or a save of another account: the dialog, and nothing sent.
    const struct {
        bool guest;
        std::string link;
        const char* dialog;
    } refusals[] = {{true, player, "CANNOT_USE_POSTBOX_FOR_GUEST"}, {false, "someone-else", "CANNOT_USE_FOR_DIFFERENT_ACCOUNT"}};
    for (const auto& r : refusals) {
        dialog->keys.clear();
        ServerManager::isGuest = r.guest;
        DataManager::currentGameData->linkedAccountId = r.link;
        window->openUI();
        EXPECT_EQ(client->pendingCount(), 0u) << r.dialog;
        EXPECT_FALSE(overlayOpen()) << r.dialog;
        EXPECT_EQ(dialog->keys, (std::vector<std::string>{r.dialog}));
        EXPECT_FALSE(window->isOpening());
        dialog->close(true);
    }
}

TEST_F(PostBoxReceiveTest, PostsExpireByTheServerClockWhileTheWindowIsOpen) {
    auto utc = engine::DateTime(2027, 1, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc);
    engine::Time::setUtcSource([&utc] { return utc.toTimePoint(); });
    mail("Diamond", 30, 20);
    mail("Gold", 10);
    PostBoxManager::addPost("Never", "n", ItemManagerTypes::ItemData(Resource::Gold, 1.0), false);
    PostBoxManager::addPost("Dated", "d", ItemManagerTypes::ItemData(Resource::Gold, 1.0), false);
    DataManager::currentGameData->totalPostBoxDataList->back()->exqireDate = utc.addSeconds(10);
    window->openUI();
    frames(4);
    ASSERT_EQ(window->isOpen, true);
    ASSERT_EQ(PostBoxManager::totalPostBoxData.size(), 4u);
    utc = utc.addSeconds(15);
    frames(1);
    ASSERT_EQ(PostBoxManager::totalPostBoxData.size(), 3u);
    EXPECT_EQ(window->rowTexts().size(), 3u);
    EXPECT_EQ(DataManager::currentGameData->totalPostBoxDataList->size(), 1u);
    utc = utc.addSeconds(10);
    frames(1);
    ASSERT_EQ(PostBoxManager::totalPostBoxData.size(), 2u);
    EXPECT_EQ(serverPost(0)->itemCode, "Gold");
    // A local post without a date never goes.
    utc = utc.addDays(4000);
    frames(1);
    EXPECT_EQ(PostBoxManager::totalPostBoxData.size(), 1u);
    EXPECT_TRUE(PostBoxManager::totalPostBoxData[0].isLocalPost());
    engine::Time::setUtcSource({});
}

TEST_F(PostBoxReceiveTest, APostExpiringWhileItsUseIsUnderWayIsStillCredited) {
    auto utc = engine::DateTime(2027, 1, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc);
    engine::Time::setUtcSource([&utc] { return utc.toTimePoint(); });
    mail("Diamond", 30, 20);
    window->openUI();
    frames(4);
    ASSERT_EQ(window->isOpen, true);
    const auto post = serverPost(0);
    ASSERT_NE(post, nullptr);
    const double before = diamonds();
    std::optional<bool> heard;
    PostBoxManager::receivePost(post, [&heard](bool credited) { heard = credited; });
    utc = utc.addSeconds(25);
    window->onFrame();
    EXPECT_EQ(PostBoxManager::totalPostBoxData.size(), 1u) << "kept while the backend answers";
    frames(2);
    EXPECT_EQ(heard, std::optional<bool>(true));
    EXPECT_EQ(diamonds(), before + 30);
    EXPECT_TRUE(PostBoxManager::totalPostBoxData.empty());
    engine::Time::setUtcSource({});
}

TEST_F(PostBoxReceiveTest, AUseAnsweredWithNoCharacterPlayingIsLoggedAndTold) {
    mail("Gold", 100);
    ASSERT_TRUE(list());
    const auto post = serverPost(0);
    ASSERT_NE(post, nullptr);
    std::optional<bool> heard;
    PostBoxManager::receivePost(post, [&heard](bool credited) { heard = credited; });
    DataManager::currentGameData->currentPlayingCharacterIndex = -1;
    ASSERT_EQ(CharacterManager::currentCharacterRecord(), nullptr);
    dialog->keys.clear();
    frames(2);
    EXPECT_EQ(heard, std::optional<bool>(false));
    EXPECT_EQ(dialog->keys, (std::vector<std::string>{"PROBLEM_TO_SERVER_TRY_AGAIN"}));
}

}  // namespace
