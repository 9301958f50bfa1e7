#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "online/server_manager.h"

// Coupons: the typed code is checked and spent by the backend, and what it grants becomes local
// mail posts.
class CouponManager : public Singleton<CouponManager> {
    VELOR_CLASS(CouponManager)
public:
    // The owners whose coupons carry their own title and message, in order.
    static inline const std::vector<std::string> totalCouponOwner = {"D", "I"};

    // Redeems a code (blanks around it trimmed): a guest gets "CANNOT_USE_POSTBOX_FOR_GUEST", a
    // save linked to another account "CANNOT_USE_FOR_DIFFERENT_ACCOUNT", and neither hears back.
    // Otherwise callback hears false when the code was refused or the answer did not read, true
    // when it was read, whether or not it granted anything.
    static void tryUseCoupon(const std::string& code, std::function<void(bool)> callback);
    // What a read answer does: one local post per item (an owner of totalCouponOwner gives its
    // own title and message, "D" also the medal Brannoc), saved at once after the last post, then
    // "COUPON_USED". An answer that recognised nothing posts nothing and shows nothing.
    static void receiveCoupon(const ServerManager::CouponAnswer& answer);
};
