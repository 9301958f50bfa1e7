// The backend call frame of the server manager: the connection start with the save's link, the
// single entry every request kind goes through, the strict answer reader and the start answer.

#include <any>
#include <cctype>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/debug_manager.h"
#include "core/i18n_manager.h"
#include "core/util/util_serialize.h"
#include "data/save_records.h"
#include "engine/app/application.h"
#include "online/cs_manager.h"
#include "online/server_answer.h"
#include "online/server_manager.h"
#include "platform/backend_client.h"
#include "platform/device.h"
#include "platform/game_services.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/windows/ui_window_loading.h"

namespace {

using APIType = ServerManager::APIType;

// The start answer: an absent key leaves its field as it was.
void readInitAnswer(const nlohmann::json& answer) {
    auto& data = ServerManager::currentServerData;
    // The token is checked before the first write, so a token that is no text changes nothing
    // here: the throw leaves the time and the mailbox count unread.
    if (const auto token = answer.find("token"); token != answer.end()) {
        if (!token->is_string()) throw ServerAnswer::Error("The start answer's \"token\" is no text");
        data.token = token->get<std::string>();
    }
    if (const auto time = answer.find("time"); time != answer.end()) data.callTime = ServerAnswer::readWhole<std::int64_t>(*time, "time");
    if (const auto count = answer.find("postbox_count"); count != answer.end())
        data.postBoxCount = ServerAnswer::readWhole<std::int32_t>(*count, "postbox_count");
}

}  // namespace

// Builds the callback handed to the backend client. It tests the answer's status, lets the reader
// chosen for the kind store the answer, and passes one flag to response. Init, for example, fills
// the token, time and mailbox count before response hears true, so response may already use them.
std::function<void(const nlohmann::json&)> ServerAnswer::frameHandler(APIType apiType, std::function<void(std::any)> response, bool withLoadingUI) {
    // Stays null for a kind without a reader; such a call succeeds on its status alone.
    void (*handle)(const nlohmann::json&) = nullptr;
    if (apiType == APIType::Init) handle = &readInitAnswer;
    else if (apiType == APIType::GetGameInformation) handle = &readGameInformationAnswer;
    else if (apiType == APIType::PostBox_Init) handle = &readPostBoxListAnswer;
    else if (apiType == APIType::BossRaidRankingRecord) handle = &readRankingRecordAnswer;
    return [apiType, response = std::move(response), withLoadingUI, handle](const nlohmann::json& answer) {
        bool success = false;
        // A reader rejects a malformed answer by throwing. Catching it here turns a successful
        // status with unreadable content into a logged false, so the caller still gets its
        // response.
        try {
            success = ServerManager::isSuccessForAPICall(answer);
            if (success && handle != nullptr) handle(answer);
        } catch (const std::exception& e) {
            DebugManager::LogError(std::string(record::enumName(apiType)) + ": " + e.what());
            success = false;
        }
        // Kept outside the try block, so an exception from the caller's response is not taken for
        // a bad answer and response is not called a second time.
        if (response) response(std::any(success));
        if (withLoadingUI) ServerAnswer::closeLoadingUI();
    };
}

bool ServerManager::isSuccessForAPICall(const nlohmann::json& answer) {
    if (!answer.is_object()) return false;
    const auto status = answer.find("status");
    if (status == answer.end() || !status->is_string()) return false;
    const std::string& text = status->get_ref<const std::string&>();
    const std::string_view word = "SUCCESS";
    // The cast is needed because std::isalpha is undefined for negative char values, which bytes
    // of non-ASCII text can have.
    const auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    // The search goes on after a rejected hit. In "UNSUCCESSFUL SUCCESS" the hit at 2 fails
    // because N precedes it, and the one at 13 passes because a space precedes it and the text
    // ends after it.
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool before = at > 0 && isLetter(text[at - 1]);
        const bool after = at + word.size() < text.size() && isLetter(text[at + word.size()]);
        if (!before && !after) return true;
    }
    return false;
}

std::string ServerManager::getParameterValue(ParameterType parameterType) {
    switch (parameterType) {
        case ParameterType::UUID:
            // Depends on isGuest, so that flag has to be settled before initServer asks for the
            // identity.
            return Util::ToBase64UTF8(isGuest ? platform::Device::current().uniqueIdentifier() : platform::GameServices::current().userId());
        case ParameterType::Nickname:
            return platform::GameServices::current().userName();
        case ParameterType::Language:
            if (I18NManager::currentLanguage == I18NManager::LanguageType::Korean) return "ko_KR";
            if (I18NManager::currentLanguage == I18NManager::LanguageType::English) return "en_US";
            return {};
    }
    return {};
}

void ServerManager::initServer(std::function<void(bool)> callback) {
    // The player's information goes to the client before the start call is made.
    platform::BackendClient::current().setPlayerInformation(getParameterValue(ParameterType::UUID), getParameterValue(ParameterType::Nickname),
                                                            getParameterValue(ParameterType::Language), bundleVersionCode, nullptr);
    callAPI(APIType::Init, [callback = std::move(callback)](bool started) {
        if (!started) {
            if (callback) callback(false);
            return;
        }
        // Set only after a successful start. A failed start leaves it as it was, and while it is
        // empty callAPIResponseToObject refuses every kind but Init.
        userID = getParameterValue(ParameterType::UUID);
        DataManager::GameData* save = DataManager::currentGameData.get();
        // A save linked to "A" while "B" is signed in takes this branch: the link is left alone
        // and callback is handed to the dialog. It still hears true, because the connection itself
        // did start.
        if (save != nullptr && !save->linkedAccountId.empty() && save->linkedAccountId != userID) {
            // The save stays with the other account; the account's services refuse it.
            UIWindowDialog::openDialog("NO_LINKED_ACCOUNT", UIWindowDialog::DialogType::OkUI, [callback] {
                if (callback) callback(true);
            }, true);
            return;
        }
        // An unlinked save is claimed by the platform account and stored at once. A guest's save
        // stays unlinked, since a guest's id comes from the device, and a later platform sign-in
        // can still claim it.
        if (save != nullptr && save->linkedAccountId.empty() && !isGuest) {
            save->linkedAccountId = userID;
            DataManager::saveData(true);
        }
        if (callback) callback(true);
    });
}

void ServerManager::callAPI(APIType apiType, std::function<void(bool)> response) { callAPI(apiType, std::any(), std::move(response), true); }

void ServerManager::callAPI(APIType apiType, std::any parameter, std::function<void(bool)> response, bool withLoadingUI) {
    // A coupon that reads answers with a CouponAnswer, which the flag test below would report as
    // false.
    if (apiType == APIType::Coupon) {
        DebugManager::LogError("Never use this method when you called Coupon API. Use \"callAPIResponseToObject\" instead");
        return;
    }
    callAPIResponseToObject(apiType, std::move(parameter), [response = std::move(response)](std::any result) {
        // The pointer form of any_cast gives null on another type instead of throwing. A kind that
        // answers with a result object, such as BossRaidRanking, therefore reads as false through
        // this overload even when it succeeds.
        const bool* flag = std::any_cast<bool>(&result);
        if (response) response(flag != nullptr && *flag);
    }, withLoadingUI);
}

void ServerManager::callAPIResponseToObject(APIType apiType, std::any parameter, std::function<void(std::any)> response, bool withLoadingUI) {
    // Init is exempt because its success is what lets initServer set userID.
    if (userID.empty() && apiType != APIType::Init) {
        UIWindowDialog::openDialog("ID_IS_EMPTY_ERROR", UIWindowDialog::DialogType::OkUI, [] {
            CSManager::openCS(CSManager::CSType::PlatformLogin);
            engine::Application::quit();
        }, true);
        return;
    }
    // Init and GetGameInformation never open the overlay, even when withLoadingUI is true, as it
    // is for every call through the overload without a parameter. Without a loading window the
    // request simply goes on.
    if (withLoadingUI && apiType != APIType::Init && apiType != APIType::GetGameInformation)
        if (UIWindowLoading* loading = UIWindowLoading::instance()) loading->openLoadingUI();
    platform::BackendClient& client = platform::BackendClient::current();
    // Each case moves response into exactly one handler, so it must not be used after the call in
    // that case.
    switch (apiType) {
        case APIType::Init:
            client.start(ServerAnswer::frameHandler(apiType, std::move(response), withLoadingUI));
            return;
        case APIType::GetGameInformation:
            client.loadValue(ServerAnswer::kGameInformationKey, ServerAnswer::frameHandler(apiType, std::move(response), withLoadingUI));
            return;
        case APIType::PostBox_Init:
        case APIType::PostBox_Use:
            ServerAnswer::callPostBox(apiType, std::move(parameter), std::move(response), withLoadingUI);
            return;
        case APIType::CloudSave:
        case APIType::CloudLoad:
        case APIType::GetOtherUserGameData:
            ServerAnswer::callCloud(apiType, std::move(parameter), std::move(response), withLoadingUI);
            return;
        case APIType::Coupon:
            ServerAnswer::callCoupon(std::move(parameter), std::move(response), withLoadingUI);
            return;
        case APIType::BossRaidRanking:
        case APIType::BossRaidMyRanking:
        case APIType::BossRaidRankingRecord:
            ServerAnswer::callRanking(apiType, std::move(parameter), std::move(response), withLoadingUI);
            return;
        // None, Length and the unused value 6 end here. Nothing is sent, but response still hears
        // false and the overlay opened above is closed, so the caller is not left waiting.
        default:
            DebugManager::LogError("This backend call is not available on this platform");
            if (response) response(std::any(false));
            if (withLoadingUI) ServerAnswer::closeLoadingUI();
            return;
    }
}
