#pragma once

#include <cstdint>

#include "core/record/enum_names.h"
#include "core/singleton.h"
#include "items/shop_manager_types.h"

// The shop's product table and buying.
class ShopManager : public Singleton<ShopManager> {
    VELOR_CLASS(ShopManager)
public:
    // The shop's tabs.
    enum class ShopCategoryType : std::int32_t {
        None = -1, HotNew, Diamond, Package, Gold, Card, Game, Battle, Mileage, Length,
    };

    using ShopProductType = ShopManagerTypes::ShopProductType;
    using PaymentType = ShopManagerTypes::PaymentType;
    using PaymentData = ShopManagerTypes::PaymentData;

    // True when the account's used and available mileage add up to its total; otherwise shows the
    // error notice and gives false.
    static bool isTrulyData();

    // Delivers a bought product and books the purchase; a reward naming a product comes here too.
    // Stand-in: records the call and grants nothing yet (comes with the shop's buying).
    static void purchseSuccessEvent(ShopProductType productType);

    // Asks the shop to reset the remaining counts of its limited products when it next builds its table.
    static inline bool isReservedResetLimitedBuyCount = false;
};

VELOR_ENUM(ShopManager::ShopCategoryType, "ShopManager+ShopCategoryType",
           None, HotNew, Diamond, Package, Gold, Card, Game, Battle, Mileage, Length);
