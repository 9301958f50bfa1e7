/*
 * These tests drive the server calls against a local backend, from the start call to the game
 * information and the parameters sent along. A test queues a call, advances frames so the answer
 * is delivered, then looks at the callback, the dialog keys, the loading overlay and the save on
 * disk. The player id and server data are static state shared by all calls, so a call made before
 * a successful start behaves differently from one made after it.
 */
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/i18n_manager.h"
#include "core/util/util_serialize.h"
#include "data/data_manager.h"
#include "data/save_records.h"
#include "data/save_store.h"
#include "online/server_answer.h"
#include "online/server_manager.h"
#include "platform/device.h"
#include "platform/mail_outbox.h"
#include "support/server_online_fixture.h"

namespace {

using APIType = ServerManager::APIType;
using json = nlohmann::json;

TEST(ServerManagerStatus, SuccessIsTheWholeWordInATextStatus) {
    // The word may stand beside a space or an underscore, so "SUCCESS_200" passes, but letters
    // touching it spoil it, as in "UNSUCCESSFUL" and "SUCCESSFUL". A number 200, a missing status
    // or an answer that is a list counts as failure instead of throwing.
    const struct {
        json answer;
        bool success;
    } cases[] = {
        {{{"status", "SUCCESS"}}, true},
        {{{"status", "SUCCESS_200"}}, true},
        {{{"status", "200 SUCCESS"}}, true},
        {{{"status", "UNSUCCESSFUL"}}, false},
        {{{"status", "SUCCESSFUL"}}, false},
        {{{"status", "error"}}, false},
        {{{"status", ""}}, false},
        {{{"status", 200}}, false},
        {{{"token", "t"}}, false},
        {json::array({"SUCCESS"}), false},
    };
    for (const auto& c : cases) EXPECT_EQ(ServerManager::isSuccessForAPICall(c.answer), c.success) << c.answer.dump();
    // No failure status of the local backend holds the word.
    for (const char* failure : {"ERROR_NOT_FOUND", "ERROR_TOO_LARGE", "ERROR_INJECTED", "ERROR_BACKEND_UNAVAILABLE"})
        EXPECT_FALSE(ServerManager::isSuccessForAPICall({{"status", failure}})) << failure;
}

class ServerCallTest : public test::ServerOnlineTest {
protected:
    // Reads the link back from the file, not from memory, so a test can tell a changed link from a
    // saved one. Pending saves are awaited first, because otherwise the file could still be absent
    // or old. The two markers separate a save that was not written from one that does not decode.
    std::string savedLink() {
        DataManager::waitForSaves();
        const std::optional<std::string> text = engine::Files::readAll(folder / "data/data.tavudata");
        if (!text) return "<no file>";
        std::string error;
        const auto data = decodeSave(*text, error);
        return data ? data->linkedAccountId : "<unreadable>";
    }
    std::vector<bool> answers;
    // The callback appends to the fixture's list, so a test sees how often it was called as well
    // as with what. It holds the fixture by pointer and must not outlive the test.
    std::function<void(bool)> record() {
        return [this](bool ok) { answers.push_back(ok); };
    }
};

TEST_F(ServerCallTest, TheLinkOfTheSaveFollowsTheRules) {
    // The link is stored in encoded form: "player-1" becomes "cGxheWVyLTE=".
    const std::string player = Util::ToBase64UTF8("player-1");
    // An empty link is filled and saved when a signed-in player starts. A different link is left
    // as it is and announced in a dialog, a guest gets no link, and an equal link causes no new
    // save. A failed start changes nothing.
    const struct {
        const char* name;
        std::string linked;
        bool guest;
        bool failStart;
        bool started;
        const char* dialog;
        std::string linkAfter;
        std::string written;
    } cases[] = {
        {"empty while signed in", "", false, false, true, "", player, player},
        {"another id", "someone-else", false, false, true, "NO_LINKED_ACCOUNT", "someone-else", "<no file>"},
        {"guest", "", true, false, true, "", "", "<no file>"},
        {"equal", player, false, false, true, "", player, "<no file>"},
        {"failed start", "", false, true, false, "", "", "<no file>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh fixture: the first pass tears down what the framework set up,
        // and the framework tears down the last one. The data folder is emptied in between, since
        // a file from an earlier case would defeat the "<no file>" expectations.
        TearDown();
        std::filesystem::remove_all(folder / "data");
        SetUp();
        DataManager::currentGameData->linkedAccountId = c.linked;
        ServerManager::isGuest = c.guest;
        if (!c.guest) services.signIn(nullptr);
        // The fault has to be in place before the start call is sent.
        if (c.failStart) client->faults.add({platform::BackendFaults::Kind::Fail, platform::BackendOperation::Start});
        std::vector<bool> heard;
        server->initServer([&heard](bool ok) { heard.push_back(ok); });
        frames(2);
        if (*c.dialog != '\0') {
            ASSERT_EQ(dialog->keys, std::vector<std::string>{c.dialog});
            // The start is held back while the dialog is open; the callback is heard once Yes is
            // clicked.
            EXPECT_TRUE(heard.empty());
            dialog->OnClickYes();
        } else {
            EXPECT_TRUE(dialog->keys.empty());
        }
        EXPECT_EQ(heard, std::vector<bool>{c.started});
        EXPECT_EQ(DataManager::currentGameData->linkedAccountId, c.linkAfter);
        EXPECT_EQ(savedLink(), c.written);
        // The id is set by a successful start, for a guest as well, and stays empty when the start
        // fails.
        EXPECT_EQ(ServerManager::userID.empty(), c.failStart);
    }
}

TEST_F(ServerCallTest, TheStartAnswerReadsWholeNumbersAndKeepsWhatIsAbsent) {
    // Whole numbers may come as digits in a text, as an integer or as a float without a fraction,
    // so 1.7e12 reads as 1700000000000. A fraction, stray characters, a space, a boolean or a
    // count above 2147483647 turns a SUCCESS answer into a failure.
    const struct {
        json answer;
        bool success;
        std::int64_t callTime;
        std::int32_t postBoxCount;
    } cases[] = {
        {{{"status", "SUCCESS"}, {"token", "t"}, {"time", "1700000000000"}}, true, 1700000000000, 7},
        {{{"status", "SUCCESS"}, {"time", 1700000000001LL}, {"postbox_count", 3}}, true, 1700000000001, 3},
        {{{"status", "SUCCESS"}, {"time", 1.7e12}}, true, 1700000000000, 7},
        {{{"status", "SUCCESS"}, {"time", "12x"}}, false, 5, 7},
        {{{"status", "SUCCESS"}, {"time", ""}}, false, 5, 7},
        {{{"status", "SUCCESS"}, {"time", 1.5}}, false, 5, 7},
        {{{"status", "SUCCESS"}, {"postbox_count", 3000000000LL}}, false, 5, 7},
        {{{"status", "SUCCESS"}, {"postbox_count", " 3"}}, false, 5, 7},
        {{{"status", "SUCCESS"}, {"postbox_count", true}}, false, 5, 7},
        {{{"status", "ERROR_INJECTED"}, {"time", "9"}}, false, 5, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.dump());
        // The values 5 and 7 are seeded so that a field the answer does not touch can be
        // recognized afterwards.
        ServerManager::currentServerData.callTime = 5;
        ServerManager::currentServerData.postBoxCount = 7;
        loading->openLoadingUI();
        std::vector<std::any> heard;
        // The handler is fed the answer directly, with no backend call. The overlay opened just
        // before must be closed by it on success and on failure alike.
        ServerAnswer::frameHandler(APIType::Init, [&heard](std::any v) { heard.push_back(v); }, true)(c.answer);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(std::any_cast<bool>(heard[0]), c.success);
        if (c.success) { EXPECT_EQ(ServerManager::currentServerData.callTime, c.callTime); }
        if (c.answer.contains("postbox_count") && c.success) { EXPECT_EQ(ServerManager::currentServerData.postBoxCount, c.postBoxCount); }
        if (!c.answer.contains("postbox_count")) { EXPECT_EQ(ServerManager::currentServerData.postBoxCount, 7); }
        EXPECT_FALSE(overlayOpen());
    }
}

TEST_F(ServerCallTest, BeforeTheFirstStartEveryKindButInitShowsTheEmptyIdErrorAndSendsNothing) {
    // Walks the kinds by number, so a kind added before Length is covered without touching this
    // test.
    for (int k = static_cast<int>(APIType::PostBox_Init); k < static_cast<int>(APIType::Length); ++k) {
        const auto kind = static_cast<APIType>(k);
        if (k == 6 || kind == APIType::Coupon) continue;
        SCOPED_TRACE(k);
        dialog->keys.clear();
        bool called = false;
        ServerManager::callAPIResponseToObject(kind, std::any(), [&called](std::any) { called = true; }, true);
        // The check happens at once, before any frame passes: the dialog is up and nothing is
        // waiting in the client. The callback is not told false either, which the frames after it
        // confirm.
        EXPECT_EQ(dialog->keys, std::vector<std::string>{"ID_IS_EMPTY_ERROR"});
        EXPECT_EQ(client->pendingCount(), 0u);
        EXPECT_FALSE(overlayOpen());
        frames(2);
        EXPECT_FALSE(called);
        // The iteration at Length - 1 leaves its dialog open, because the click after the loop
        // needs one to answer.
        if (k + 1 < static_cast<int>(APIType::Length)) dialog->close(true);
    }
    std::string error;
    // The fallback list has one entry, so a failed read of the players fails the test instead of
    // passing as an empty list.
    EXPECT_TRUE(service->players(error).value_or(std::vector<platform::LocalBackendService::PlayerEntry>{1}).empty()) << error;
    // Its OK keeps the support mail of a failed sign-in and quits.
    dialog->OnClickYes();
    const std::optional<std::string> mail = platform::MailOutbox::newest();
    ASSERT_TRUE(mail.has_value());
    EXPECT_FALSE(runtime().isRunning());
}

TEST_F(ServerCallTest, ACouponThroughTheFlagFormSendsNothingAndNeverCallsBack) {
    // Starting first rules out an empty id as the cause of the silence.
    startSignedIn();
    ServerManager::callAPI(APIType::Coupon, std::string("CODE"), record(), true);
    EXPECT_EQ(client->pendingCount(), 0u);
    frames(3);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(overlayOpen());
    EXPECT_TRUE(dialog->keys.empty());
}

TEST_F(ServerCallTest, TheStartClosesAnOverlayItsCallerOpenedAndTheGameInformationOpensNone) {
    loading->openLoadingUI();
    ASSERT_TRUE(overlayOpen());
    services.signIn(nullptr);
    // The overlay stays up until the answer arrives one frame later, and the start closes it
    // although its caller opened it.
    server->initServer(record());
    EXPECT_TRUE(overlayOpen());
    frames(1);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(overlayOpen());

    store("GAME_INFORMATION", R"({"android_min_version":"1.0","android_target_version":"1.0"})");
    ServerManager::callAPI(APIType::GetGameInformation, record());
    EXPECT_FALSE(overlayOpen());
    frames(2);
    // The list still holds the answer of the start, so the second true belongs to the game
    // information.
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    ASSERT_TRUE(ServerManager::currentServerData.gameInformation.has_value());
    EXPECT_EQ(ServerManager::currentServerData.gameInformation->android_min_version, "1.0");
}

TEST_F(ServerCallTest, AGameInformationThatIsMissingOrUnreadableReportsFalseAndKeepsNoRecord) {
    startSignedIn();
    // The empty text stands for no stored record, so it runs first, before anything is put under
    // the key. The others fail in turn as broken JSON, as a list instead of an object, and as a
    // negative multiplier.
    for (const char* stored : {"", "{", "[1]", R"({"exp_event_multiply":-1})"}) {
        SCOPED_TRACE(stored);
        answers.clear();
        if (*stored != '\0') store("GAME_INFORMATION", stored);
        ServerManager::callAPI(APIType::GetGameInformation, record());
        frames(2);
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_FALSE(ServerManager::currentServerData.gameInformation.has_value());
    }
}

TEST_F(ServerCallTest, TheParametersComeFromTheDeviceOrThePlatformAndTheLanguage) {
    services.signIn(nullptr);
    EXPECT_EQ(ServerManager::getParameterValue(ServerManager::ParameterType::UUID), Util::ToBase64UTF8("player-1"));
    EXPECT_EQ(ServerManager::getParameterValue(ServerManager::ParameterType::Nickname), "Tester");
    // Signing in stays in effect, yet the guest flag alone switches the id from the platform
    // player to the device.
    ServerManager::isGuest = true;
    EXPECT_EQ(ServerManager::getParameterValue(ServerManager::ParameterType::UUID),
              Util::ToBase64UTF8(platform::Device::current().uniqueIdentifier()));
    const struct {
        I18NManager::LanguageType language;
        const char* text;
    } languages[] = {{I18NManager::LanguageType::Korean, "ko_KR"}, {I18NManager::LanguageType::English, "en_US"}, {I18NManager::LanguageType::None, ""}};
    // The language is static, so it is put back for the tests that follow.
    const auto kept = I18NManager::currentLanguage;
    for (const auto& l : languages) {
        I18NManager::currentLanguage = l.language;
        EXPECT_EQ(ServerManager::getParameterValue(ServerManager::ParameterType::Language), l.text);
    }
    I18NManager::currentLanguage = kept;
}

}  // namespace
