// The mailbox calls of the server manager: the listing and its items, the post text, and the use
// answer that takes a post out of the list before anything is credited.

#include <algorithm>
#include <any>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/debug_manager.h"
#include "core/i18n_manager.h"
#include "items/item_manager.h"
#include "online/server_answer.h"
#include "online/server_manager.h"
#include "platform/backend_client.h"
#include "ui/framework/ui_window_dialog.h"

namespace {

using APIType = ServerManager::APIType;
using Language = I18NManagerTypes::LanguageType;
using PostBoxData = ServerManager::PostBoxData;

// The longest expiry a listing is read with, so the expiry date stays in the calendar.
constexpr double kMaxRemainSeconds = 10.0 * 365 * 24 * 3600;

// Gives one piece more than there are separators and keeps empty ones: "a##b" cut at '#' gives
// "a", "" and "b", and an empty text gives one empty piece. The pieces are views, so they hold
// only as long as the text they were cut from.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, from)) {
        pieces.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

// A listed number: a JSON number or a decimal text, finite.
std::optional<double> readNumber(const nlohmann::json& value) {
    // JSON booleans are not numbers here, so true falls through to the text check and reads as
    // nothing.
    if (value.is_number()) {
        const double d = value.get<double>();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    double d = 0.0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, d);
    // The whole text must be used up: "3600" reads, "3600s" stops before the end and does not.
    // from_chars also accepts "inf" and "nan", which the finite check turns away.
    if (text.empty() || error != std::errc{} || at != end || !std::isfinite(d)) return std::nullopt;
    return d;
}

// An item count: a whole number from 1 to 2,147,483,647.
std::optional<std::int32_t> readCount(const nlohmann::json& value) {
    // A count that readWhole rejects by throwing ends the same way as one below 1, as no value, so
    // a bad count costs its own item and not the rest of the listing.
    try {
        const auto count = ServerAnswer::readWhole<std::int32_t>(value, "item_count");
        if (count >= 1) return count;
    } catch (const ServerAnswer::Error&) {
    }
    return std::nullopt;
}

// Null stands for both a missing key and a value that is no text. The pointer leads into the item
// itself, so it must not outlive the JSON it was read from.
const std::string* textOf(const nlohmann::json& item, const char* key) {
    const auto found = item.find(key);
    return found != item.end() && found->is_string() ? &found->get_ref<const std::string&>() : nullptr;
}

// One listed item as a server post, or nothing when it lacks a key or does not read.
std::shared_ptr<PostBoxData> readItem(const nlohmann::json& item, const engine::DateTime& now) {
    if (!item.is_object()) return nullptr;
    auto post = std::make_shared<PostBoxData>();
    // Both languages start with an empty entry, so a post without a message, or with only one
    // language in it, still has a title and a message in the other.
    post->title = {{Language::Korean, ""}, {Language::English, ""}};
    post->message = post->title;
    if (const std::string* message = textOf(item, "message"); message != nullptr && !message->empty())
        if (!ServerManager::readPostBoxMessage(*message, post->title, post->message)) return nullptr;
    const std::string* uid = textOf(item, "uid");
    const std::string* code = textOf(item, "item_code");
    const auto count = item.find("item_count");
    const auto expire = item.find("expire_sec");
    if (uid == nullptr || code == nullptr || count == item.end() || expire == item.end()) return nullptr;
    const auto value = readCount(*count);
    const auto seconds = readNumber(*expire);
    if (!value || !seconds) return nullptr;
    post->uid = *uid;
    post->itemCode = *code;
    post->value = *value;
    // Below zero reads as already expired; past ten years as ten years.
    post->remainSeconds = std::clamp(*seconds, -1.0, kMaxRemainSeconds);
    // Built from the limited seconds, not the listed ones: a listed -500 becomes -1, and the post
    // expired one second before the listing was read.
    post->exqireTime = now.addSeconds(post->remainSeconds);
    return post;
}

// Compares the pointers, not the uid. Once a new listing has refilled the list, a post object from
// the earlier one no longer counts as listed, even with an equal uid.
bool isListed(const std::shared_ptr<PostBoxData>& post) {
    const auto& list = ServerManager::currentServerData.totalPostBoxDataList;
    return post != nullptr && std::find(list.begin(), list.end(), post) != list.end();
}

void takeOut(const std::shared_ptr<PostBoxData>& post) {
    auto& data = ServerManager::currentServerData;
    std::erase(data.totalPostBoxDataList, post);
    // The count is a field of its own beside the list, so it is lowered by hand here and held at
    // zero.
    data.postBoxCount = std::max(data.postBoxCount - 1, 0);
}

// The use answer of a listed post: false, the post kept, on a failed status; otherwise the post
// leaves the list and the result is whether the answer names its code with a count that reads.
bool readUseAnswer(const std::shared_ptr<PostBoxData>& post, const nlohmann::json& answer) {
    if (!ServerManager::isSuccessForAPICall(answer) || !isListed(post)) return false;
    // Comes before the answer's item is checked: a success status means the backend has used the
    // post, so it must not stay on offer even when the rest of the answer does not read.
    takeOut(post);
    const std::string* code = textOf(answer, "item_code");
    if (code != nullptr && *code != post->itemCode) return false;
    const auto count = answer.find("item_count");
    const auto value = count != answer.end() ? readCount(*count) : std::nullopt;
    // A differing code has already returned, so the code is either missing or equal to the post's
    // own here.
    if (code == nullptr || !value) {
        // The backend has used the post: the log is what support restores it from.
        DebugManager::LogError("The mail post " + post->uid + " was used but its answer does not read: item_code " +
                               (code != nullptr ? *code : std::string("missing")) + ", item_count " +
                               (count != answer.end() ? count->dump() : std::string("missing")));
        UIWindowDialog::openDialog("PROBLEM_TO_SERVER_TRY_AGAIN", UIWindowDialog::DialogType::CloseUI, true);
        return false;
    }
    post->itemCode = *code;
    // The answered count replaces the listed one for everyone who shares this post: listed with 5
    // and answered with 3, it goes on with 3.
    post->value = *value;
    return true;
}

}  // namespace

// Made anew from the code and count at each call, so after a use answer it follows the answered
// count.
std::shared_ptr<ItemManagerTypes::ItemData> ServerManager::PostBoxData::currentItemData() const {
    return ItemManager::convertStringToItemData(itemCode, value);
}

std::string ServerManager::PostBoxData::currentTitle() const {
    const auto found = title.find(I18NManager::currentLanguage);
    return found != title.end() ? found->second : std::string();
}

std::string ServerManager::PostBoxData::currentMessage() const {
    const auto found = message.find(I18NManager::currentLanguage);
    return found != message.end() ? found->second : std::string();
}

// Entries are parted by '#', and each is language, title and message parted by commas, as in
// "Korean,A,B#English,C,D". A comma inside a title or message makes a fourth piece and fails the
// whole text, as does a trailing '#', which leaves an empty entry.
bool ServerManager::readPostBoxMessage(const std::string& text, std::map<I18NManagerTypes::LanguageType, std::string>& title,
                                       std::map<I18NManagerTypes::LanguageType, std::string>& message) {
    // The work is done on copies, so a text that fails at its second entry leaves the caller's
    // maps as they were.
    std::map<Language, std::string> titles = title;
    std::map<Language, std::string> messages = message;
    for (const std::string_view entry : split(text, '#')) {
        const std::vector<std::string_view> pieces = split(entry, ',');
        if (pieces.size() != 3) return false;
        Language language = Language::None;
        if (pieces[0] == "Korean") language = Language::Korean;
        else if (pieces[0] == "English") language = Language::English;
        titles[language] = std::string(pieces[1]);
        messages[language] = std::string(pieces[2]);
    }
    title = std::move(titles);
    message = std::move(messages);
    return true;
}

void ServerAnswer::readPostBoxListAnswer(const nlohmann::json& answer) {
    auto& data = ServerManager::currentServerData;
    const auto items = answer.find("item");
    // Checked before the list is cleared, so a malformed answer throws with the earlier listing
    // still in place.
    if (items != answer.end() && !items->is_array()) throw Error("the listing's \"item\" is no list");
    data.totalPostBoxDataList.clear();
    if (items == answer.end()) return;
    // Taken once, so that all expiry dates of a listing count from the same moment.
    const engine::DateTime now = ServerManager::utcNow();
    for (const nlohmann::json& item : *items)
        if (auto post = readItem(item, now)) data.totalPostBoxDataList.push_back(std::move(post));
    // Counts the posts that were read, not the entries sent: five entries of which one does not
    // read give 4.
    data.postBoxCount = static_cast<std::int32_t>(data.totalPostBoxDataList.size());
}

void ServerAnswer::callPostBox(APIType apiType, std::any parameter, std::function<void(std::any)> response, bool withLoadingUI) {
    platform::BackendClient& client = platform::BackendClient::current();
    if (apiType == APIType::PostBox_Init) {
        client.listMail(frameHandler(apiType, std::move(response), withLoadingUI));
        return;
    }
    // The cast matches only this exact shared pointer type and gives null for anything else
    // instead of throwing.
    const auto* given = std::any_cast<std::shared_ptr<PostBoxData>>(&parameter);
    if (given == nullptr || *given == nullptr) {
        DebugManager::LogError("PostBox_Use: the parameter is no server post");
        if (response) response(std::any(false));
        if (withLoadingUI) closeLoadingUI();
        return;
    }
    // This copy keeps the post alive until the answer comes, though the parameter ends with this
    // call and a new listing may have dropped the post by then.
    std::shared_ptr<PostBoxData> post = *given;
    client.useMail(post->uid, [post, response = std::move(response), withLoadingUI](const nlohmann::json& answer) {
        // Runs before the response, so the callback already finds the post out of the list and
        // carrying its answered count.
        const bool matched = readUseAnswer(post, answer);
        if (response) response(std::any(matched));
        if (withLoadingUI) closeLoadingUI();
    });
}
