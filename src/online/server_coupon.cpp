// The coupon call of the server manager: the code sent, and its answer read by the form of
// "item_code" into the items the coupon grants.

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/debug_manager.h"
#include "items/item_code_string.h"
#include "items/item_manager.h"
#include "items/shop_manager.h"
#include "online/server_answer.h"
#include "online/server_manager.h"
#include "platform/backend_client.h"

namespace {

using CouponAnswer = ServerManager::CouponAnswer;

// A count of a coupon: a whole number from 1 to 2,147,483,647, or Error naming what it counts.
std::int32_t readCount(const nlohmann::json& value, const std::string& what) {
    // Accepts what readWhole accepts, so 3, 3.0 and "3" all give 3, and a value past the int32
    // maximum throws there before the check below runs.
    const auto count = ServerAnswer::readWhole<std::int32_t>(value, what.c_str());
    // readWhole lets zero and negatives through because the type can hold them; a count of 0 or -2
    // is refused here, and the message carries the value as received.
    if (count < 1) throw ServerAnswer::Error("the answer's \"" + what + "\" is below 1: " + value.dump());
    return count;
}

// A missing count throws instead of counting as 1, so the whole answer is refused and its reason
// reaches the log.
std::int32_t itemCount(const nlohmann::json& answer) {
    const auto count = answer.find("item_count");
    if (count == answer.end()) throw ServerAnswer::Error("the answer has no \"item_count\"");
    return readCount(*count, "item_count");
}

// Splits "owner#item,count#item,count": "A#x,2#y,3" gives owner "A" and the pieces "x,2" and
// "y,3". A '#' at the very end leaves an empty piece, which has no comma and so throws.
void readOwnerForm(std::string_view text, CouponAnswer& result) {
    std::size_t hash = text.find('#');
    result.owner = std::string(text.substr(0, hash));
    while (hash != std::string_view::npos) {
        const std::size_t from = hash + 1;
        hash = text.find('#', from);
        const std::string_view piece = text.substr(from, hash == std::string_view::npos ? std::string_view::npos : hash - from);
        const std::size_t comma = piece.find(',');
        if (comma == std::string_view::npos) throw ServerAnswer::Error("the owner piece '" + std::string(piece) + "' has no count");
        // The count is wrapped as a JSON text so that it passes the same checks as item_count. The
        // split is at the first comma, so "x,2,3" offers "2,3" as its count and is refused.
        const std::int32_t count = readCount(nlohmann::json(std::string(piece.substr(comma + 1))), "count of " + std::string(piece.substr(0, comma)));
        if (const auto item = ItemManager::convertStringToItemData(std::string(piece.substr(0, comma)), count)) result.items.push_back(*item);
    }
}

}  // namespace

// Has three outcomes. Nothing with an empty reason means the answer carries no item_code; nothing
// with a reason means it has one that does not read; a value means it was read. callCoupon logs
// only the second, so reason must be cleared first.
std::optional<CouponAnswer> ServerManager::readCouponAnswer(const nlohmann::json& answer, std::string& reason) {
    reason.clear();
    if (!answer.is_object()) return std::nullopt;
    const auto code = answer.find("item_code");
    if (code == answer.end()) return std::nullopt;
    try {
        if (!code->is_string()) throw ServerAnswer::Error("the answer's \"item_code\" is no text");
        const std::string& text = code->get_ref<const std::string&>();
        CouponAnswer result;
        // The forms are tried in a fixed order: owner text, shop product, package, then single
        // item. The first that matches decides, even if it yields no items.
        if (text.find('#') != std::string::npos) {
            readOwnerForm(text, result);
        } else if (const auto product = item_code_string::memberNamed<ShopManager::ShopProductType>(text)) {
            // Called for its check alone: the count must be present and valid, but the items and
            // their amounts come from the catalogue row.
            itemCount(answer);
            const ShopManager::ShopData* row = ShopManager::getBaseProductData(*product);
            if (row == nullptr) throw ServerAnswer::Error("the product " + text + " has no catalogue row");
            result.items = row->totalItemDataList;
        } else if (const auto package = item_code_string::memberNamed<ItemManager::WadizProductType>(text)) {
            // Again only the check matters; the package's own list sets the amounts.
            itemCount(answer);
            ItemManager::setWadizProduct();
            for (const auto& item : ItemManager::wadizItemData[*package])
                if (item != nullptr) result.items.push_back(*item);
        } else if (const auto item = ItemManager::convertStringToItemData(text, itemCount(answer))) {
            result.items.push_back(*item);
        }
        // A text that yields no item still returns an answer, with recognised false, which keeps
        // it apart from a malformed one.
        result.recognised = !result.items.empty();
        return result;
    } catch (const ServerAnswer::Error& e) {
        // Only ServerAnswer::Error becomes a reason; an exception of another type passes on to the
        // caller.
        reason = e.what();
        return std::nullopt;
    }
}

void ServerAnswer::callCoupon(std::any parameter, std::function<void(std::any)> response, bool withLoadingUI) {
    const auto* given = std::any_cast<std::string>(&parameter);
    if (given == nullptr) {
        DebugManager::LogError("Coupon: the parameter is no code");
        if (response) response(std::any(false));
        if (withLoadingUI) closeLoadingUI();
        return;
    }
    // Copied because given points into parameter, which is gone once this call returns, while the
    // handler may run later.
    const std::string code = *given;
    platform::BackendClient::current().useCoupon(code, [code, response = std::move(response), withLoadingUI](const nlohmann::json& answer) {
        std::string reason;
        std::optional<CouponAnswer> read = ServerManager::readCouponAnswer(answer, reason);
        // The backend has spent the coupon: the log is what support restores it from.
        if (!read && !reason.empty()) DebugManager::LogError("The coupon " + code + " was used but its answer does not read (" + reason + "): " + answer.dump());
        if (response) response(read ? std::any(std::move(*read)) : std::any(false));
        if (withLoadingUI) closeLoadingUI();
    });
}
