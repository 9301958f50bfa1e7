#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record/enum_names.h"
#include "core/singleton.h"
#include "data/data_manager.h"
#include "engine/render/sprite.h"
#include "engine/time/date_time.h"
#include "items/item_manager_types.h"
#include "items/shop_manager_types.h"

namespace engine {
class GameObject;
}

// The shop's product table and buying.
class ShopManager : public Singleton<ShopManager> {
    VELOR_CLASS(ShopManager)
public:
    // The shop's tabs.
    enum class ShopCategoryType : std::int32_t {
        None = -1, HotNew, Diamond, Package, Gold, Card, Game, Battle, Mileage, Length,
    };
    // The badge on a product card.
    enum class ProductEventType : std::int32_t { None = -1, Event, Limited, Hot, Length };

    using ShopProductType = ShopManagerTypes::ShopProductType;
    using PaymentType = ShopManagerTypes::PaymentType;
    using PaymentData = ShopManagerTypes::PaymentData;
    using ItemData = ItemManagerTypes::ItemData;
    using SpriteRef = std::shared_ptr<const engine::Sprite>;
    using Response = std::function<void(bool)>;

    // One product of the catalogue; built once, never changed.
    struct ShopData {
        ShopProductType productType = ShopProductType::None;
        // True: credited to the current character at once; false: each content item is a local post.
        bool isDirectGiveProduct = false;
        ProductEventType eventType = ProductEventType::None;
        // The remaining count returns to totalBuyCount at the first build on a new day.
        bool isDailyLimitedProduct = false;
        // The remaining count never returns; with none left the product leaves its tabs.
        bool isLimitedProduct = false;
        // Buys per day or in total; -1 without a limit.
        int totalBuyCount = -1;
        std::optional<engine::DateTime> expirationDate;
        std::vector<ItemData> totalItemDataList;
        PaymentData paymentData;

        bool hasLimit() const { return isDailyLimitedProduct || isLimitedProduct; }
    };

    // An unlimited product without badge.
    static ShopData newShopData(ShopProductType productType, bool isDirectGiveProduct, std::vector<ItemData> totalItemDataList,
                                PaymentType paymentType, double price);
    static ShopData newShopData(ShopProductType productType, bool isDirectGiveProduct, ProductEventType eventType,
                                bool isDailyLimitedProduct, bool isLimitedProduct, int totalBuyCount,
                                std::vector<ItemData> totalItemDataList, PaymentType paymentType, double price);
    // A limited product without badge.
    static ShopData newShopData(ShopProductType productType, bool isDirectGiveProduct, bool isDailyLimitedProduct,
                                bool isLimitedProduct, int totalBuyCount, std::vector<ItemData> totalItemDataList,
                                PaymentType paymentType, double price);
    // An unlimited product with a badge.
    static ShopData newShopData(ShopProductType productType, bool isDirectGiveProduct, ProductEventType eventType,
                                std::vector<ItemData> totalItemDataList, PaymentType paymentType, double price);

    // The seventy rows in the order they are built (shop_manager_products.cpp).
    static std::vector<ShopData> productTable();

    // The catalogue, empty until built.
    static inline std::map<ShopProductType, ShopData> m_totalProductData;
    // Whether the new-product mark shows.
    static inline bool isExistNewProduct = false;
    // Asks the shop to reset the remaining counts of its limited products when it next builds its table.
    static inline bool isReservedResetLimitedBuyCount = false;

    // The new-product mark's object and the pictures (scene data).
    engine::Ref<engine::GameObject> shopIndicator;
    std::vector<SpriteRef> totalShopIconSpriteList;
    std::vector<SpriteRef> totalShopEventIconSpriteList;

    // True when the account's used and available mileage add up to its total; otherwise shows the
    // error notice and gives false.
    static bool isTrulyData();

    // Builds the catalogue and the missing saved counters, runs the daily reset and lights the
    // new-product mark when records were added. A repeated build changes only the daily reset.
    static void setShopProducts();
    // Restores the daily-limited counts on a new day of the year (and every count when reserved,
    // and any negative one).
    static void refreshDailyLimitedProduct();
    // The catalogue row; nullptr without one.
    static const ShopData* getBaseProductData(ShopProductType productType);
    // The saved counter; nullptr without one.
    static std::shared_ptr<DataManager::ShopProductData> getProductInventoryData(ShopProductType productType);
    // Has row and record, and a limited product has buys left.
    static bool isAvailableProduct(ShopProductType productType);
    // A tab's products in display order; used-up limited products left out.
    static std::vector<ShopProductType> getProductList(ShopCategoryType categoryType);

    // Buys one product for the current character; response hears exactly once, except that Cancel
    // on the awakening question ends without a result. One purchase at a time: another while one
    // waits answers false at once.
    static void buyProduct(ShopProductType productType, Response response);
    // Delivers a bought product and books the purchase; a reward naming a product comes here too.
    static void purchseSuccessEvent(ShopProductType productType);
    // A purchase waits on its question, payment, advert or store answer.
    static bool isPurchasing();
    // Seconds of unscaled time a store purchase waits for its answer.
    static constexpr float storeAnswerLimit = 60.0f;

    // The mileage a product earns: price / 100 for a money product, else 0.
    static int getMileage(ShopProductType productType);
    static std::string getProductName(ShopProductType productType);
    static std::string getProductDescription(ShopProductType productType);
    // The analytics label: the type's name, " : " and the price.
    static std::string getPurchaseLabel(ShopProductType productType);
    static SpriteRef getShopIconSprite(ShopProductType productType);
    static SpriteRef getShopEventIconSprite(ProductEventType eventType);
    // Sets the mark and shows its object exactly when value is true.
    static void setShopIndicator(bool value);
    // Opens the shop on Gold (0), Diamond (1) or Package (2); other indexes do nothing.
    static void OnClickOpenAddResource(int index);

    // The store set-up and the catalogue build behind it, unless the store is set up or setting up.
    static void setUpStore();
    // The store's price text of a money product; asks for the set-up again while it is not done.
    static std::string getStorePriceText(ShopProductType productType);
};

VELOR_ENUM(ShopManager::ShopCategoryType, "ShopManager+ShopCategoryType",
           None, HotNew, Diamond, Package, Gold, Card, Game, Battle, Mileage, Length);
VELOR_ENUM(ShopManager::ProductEventType, "ShopManager+ProductEventType", None, Event, Limited, Hot, Length);
