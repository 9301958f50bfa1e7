#pragma once

#include <any>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "online/server_manager.h"
#include "ui/windows/ui_window_loading.h"

// What the server manager's source files share about the backend's answers.
namespace ServerAnswer {

// A malformed answer: the call reports false and the reason goes to the developer log.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Closes the busy overlay, when the scene has one.
inline void closeLoadingUI() {
    if (UIWindowLoading* loading = UIWindowLoading::instance()) loading->close(true);
}

// The key of the operator's game information record.
inline constexpr const char* kGameInformationKey = "GAME_INFORMATION";

// An answer value as a whole number of T: a JSON integer, an integral JSON number or a decimal text
// read whole, in T's range; anything else throws Error naming the key.
template <class T>
T readWhole(const nlohmann::json& value, const char* key) {
    const auto refuse = [key, &value]() -> T {
        std::string shown = value.dump();
        if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
        throw Error(std::string("the answer's \"") + key + "\" is not a whole number in range: " + shown);
    };
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return refuse();
        return static_cast<T>(n);
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n < static_cast<std::int64_t>(std::numeric_limits<T>::min()) || n > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
            return refuse();
        return static_cast<T>(n);
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Within +-2^53 every integral double is exact; past it the text form is the way.
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9007199254740992.0 ||
            d < static_cast<double>(std::numeric_limits<T>::min()) || d > static_cast<double>(std::numeric_limits<T>::max()))
            return refuse();
        return static_cast<T>(d);
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        T n{};
        const char* end = text.data() + text.size();
        const auto [at, error] = std::from_chars(text.data(), end, n);
        if (text.empty() || error != std::errc{} || at != end) return refuse();
        return n;
    }
    return refuse();
}

// The answer handler of a kind whose outcome the frame reports itself (Init, GetGameInformation):
// false at once on a failed status, else the kind's handling and true; a handling error is logged
// and reported false. The overlay closes after it when withLoadingUI.
std::function<void(const nlohmann::json&)> frameHandler(ServerManager::APIType apiType, std::function<void(std::any)> response,
                                                        bool withLoadingUI);

// The game information answer: the record of "value" stored, or Error.
void readGameInformationAnswer(const nlohmann::json& answer);
// The ranking record's answer, written to the developer log.
void readRankingRecordAnswer(const nlohmann::json& answer);

// The mailbox listing answer: the server posts of "item" replace the old ones and set
// postBoxCount; an item lacking a key or whose numbers or texts do not read is skipped. An "item"
// that is no list is Error (the old posts stay).
void readPostBoxListAnswer(const nlohmann::json& answer);

// The mailbox kinds: PostBox_Init (no parameter), PostBox_Use (the post, a
// std::shared_ptr<ServerManager::PostBoxData>); response hears the flag once per answer.
void callPostBox(ServerManager::APIType apiType, std::any parameter, std::function<void(std::any)> response, bool withLoadingUI);

// The cloud kinds (CloudSave with a CloudSaveParameter, CloudLoad and GetOtherUserGameData with the
// chunk number); response hears the outcome once (a bool, or for GetOtherUserGameData false or
// the copy). With withLoadingUI every chunk's answer closes the overlay and every later chunk
// request opens it.
void callCloud(ServerManager::APIType apiType, std::any parameter, std::function<void(std::any)> response, bool withLoadingUI);

// The ranking kinds (BossRaidRanking and BossRaidMyRanking with the table id, BossRaidRankingRecord
// with the three texts); response hears false or the kind's result once, then the overlay closes.
void callRanking(ServerManager::APIType apiType, std::any parameter, std::function<void(std::any)> response, bool withLoadingUI);

// The coupon kind with the code (std::string): response hears false or the
// ServerManager::CouponAnswer once, then the overlay closes.
void callCoupon(std::any parameter, std::function<void(std::any)> response, bool withLoadingUI);

}  // namespace ServerAnswer
