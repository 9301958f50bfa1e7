/*
 * Redeems a typed coupon code through the backend and turns the answer into local mail posts.
 * tryUseCoupon turns away guests and saves of another account before anything is sent. The reply
 * comes as a std::any holding either a CouponAnswer or a bool; for an answer, receiveCoupon runs
 * before the callback, so posting and saving come before the caller hears true.
 */
#include "online/coupon_manager.h"

#include <algorithm>
#include <any>
#include <utility>

#include "core/i18n_manager.h"
#include "data/save_records.h"
#include "modes/medal_manager.h"
#include "online/post_box_manager.h"
#include "ui/framework/ui_window_dialog.h"

namespace {

// A text of nothing but blanks gives an empty string: the first loop runs to the end and the
// second has nothing left to cut.
std::string trimmed(const std::string& text) {
    const auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    std::size_t from = 0;
    std::size_t to = text.size();
    while (from < to && blank(static_cast<unsigned char>(text[from]))) ++from;
    while (to > from && blank(static_cast<unsigned char>(text[to - 1]))) --to;
    return text.substr(from, to - from);
}

}  // namespace

void CouponManager::tryUseCoupon(const std::string& code, std::function<void(bool)> callback) {
    if (ServerManager::isGuest) {
        UIWindowDialog::openDialog("CANNOT_USE_POSTBOX_FOR_GUEST", UIWindowDialog::DialogType::CloseUI, true);
        return;
    }
    const auto& save = DataManager::currentGameData;
    // With no save loaded there is no linked account to compare, so that case gets the same
    // dialog.
    if (save == nullptr || ServerManager::userID != save->linkedAccountId) {
        UIWindowDialog::openDialog("CANNOT_USE_FOR_DIFFERENT_ACCOUNT", UIWindowDialog::DialogType::CloseUI, true);
        return;
    }
    ServerManager::callAPIResponseToObject(ServerManager::APIType::Coupon, std::any(trimmed(code)),
                                           [callback = std::move(callback)](std::any result) {
                                               // The pointer form of any_cast yields null on
                                               // another type instead of throwing, which lets the
                                               // bool be tried next.
                                               if (const auto* answer = std::any_cast<ServerManager::CouponAnswer>(&result)) {
                                                   receiveCoupon(*answer);
                                                   if (callback) callback(true);
                                                   return;
                                               }
                                               const bool* flag = std::any_cast<bool>(&result);
                                               // A reply that is neither type counts as false.
                                               if (callback) callback(flag != nullptr && *flag);
                                           },
                                           true);
}

void CouponManager::receiveCoupon(const ServerManager::CouponAnswer& answer) {
    if (!answer.recognised) return;
    const std::string owner = answer.owner.value_or("");
    std::string title = I18NManager::Get("COUPON_ITEM_TITLE");
    std::string description = I18NManager::Get("COUPON_ITEM_MESSAGE");
    // Only listed owners get the suffixed texts, such as "COUPON_ITEM_TITLE_I"; a missing or
    // unlisted owner keeps the general ones. A new owner in the list therefore needs both texts.
    if (!owner.empty() && std::find(totalCouponOwner.begin(), totalCouponOwner.end(), owner) != totalCouponOwner.end()) {
        // This sits inside the list check, so taking "D" out of totalCouponOwner would also end
        // the medal.
        if (owner == "D") MedalManager::obtainMedal(MedalManager::MedalType::Brannoc);
        title = I18NManager::Get("COUPON_ITEM_TITLE_" + owner);
        description = I18NManager::Get("COUPON_ITEM_MESSAGE_" + owner);
    }
    // A recognised answer without items adds no post, yet the save and the dialog still follow.
    for (const auto& item : answer.items) PostBoxManager::addPost(title, description, item, true);
    // The backend has spent the coupon: its posts are on disk before the player is told.
    DataManager::saveData(true);
    UIWindowDialog::openDialog("COUPON_USED", UIWindowDialog::DialogType::CloseUI, true);
}
