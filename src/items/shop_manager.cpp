#include "items/shop_manager.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "characters/character_manager.h"
#include "core/debug_manager.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "core/util/util_timer.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "engine/scene/game_object.h"
#include "items/inventory_manager.h"
#include "items/item_manager.h"
#include "online/ads_manager.h"
#include "online/plugin_manager.h"
#include "online/post_box_manager.h"
#include "online/server_manager.h"
#include "platform/store.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/items/ui_window_shop.h"
#include "units/character_object.h"
#include "units/unit_manager.h"

namespace {

using Product = ShopManager::ShopProductType;
using Pay = ShopManager::PaymentType;
using Category = ShopManager::ShopCategoryType;
using Resource = GameResourcesManagerTypes::GameResourceType;
using Dialog = UIWindowDialog::DialogType;

constexpr int awakenScrollLevel = 150;

// The one purchase that waits on its question, payment, advert or store answer.
struct Waiting {
    bool active = false;
    std::uint64_t id = 0;
    Product productType = Product::None;
    ShopManager::Response response;
    // The character that started it, which hears the delivery when no character is current.
    std::shared_ptr<DataManager::CharacterData> record;
    std::string transactionId;
    engine::RoutineHandle timeLimit;
};

struct StoreState {
    bool settingUp = false;
    // Bought transactions whose purchase gave up waiting; a later Bought delivers them once.
    std::set<std::string> timedOut;
    // Transactions delivered in this run; another answer for them delivers nothing.
    std::set<std::string> delivered;
};

Waiting& waiting() {
    static Waiting w;
    return w;
}

StoreState& store() {
    static StoreState s;
    return s;
}

const bool shopReset = engine::StaticReset::add([] {
    ShopManager::m_totalProductData.clear();
    ShopManager::isExistNewProduct = false;
    waiting() = {};
    store() = {};
});

std::string enumName(Product type) { return std::string(record::enumName(type)); }

Waiting release() {
    Waiting done = std::move(waiting());
    waiting() = {};
    waiting().id = done.id;
    if (done.timeLimit)
        if (GameManager* host = GameManager::instance()) host->stopRoutine(done.timeLimit);
    return done;
}

// Ends the waiting purchase with the answer.
void answer(bool success) {
    Waiting done = release();
    if (done.response) done.response(success);
}

// The record the delivery goes to: the current character, else the one that started the purchase.
std::shared_ptr<DataManager::CharacterData> receiver(const std::shared_ptr<DataManager::CharacterData>& starter) {
    if (auto current = CharacterManager::currentCharacterRecord()) return current;
    return starter;
}

void deliver(Product productType, const std::shared_ptr<DataManager::CharacterData>& starter);

void logPurchase(PluginManager::EventType type, Product productType) {
    PluginManager::LogEvent(type, ShopManager::getPurchaseLabel(productType));
}

// A money product the store reports bought: booked once, then the store forgets it.
void deliverBought(const platform::Store::Answer& bought, const std::shared_ptr<DataManager::CharacterData>& starter) {
    Product productType = Product::None;
    if (const auto type = record::enumFromName<Product>(bought.productId)) productType = *type;
    if (store().delivered.contains(bought.transactionId)) {
        DebugManager::Log(std::string("Shop: another answer for the delivered transaction ") + bought.transactionId + " delivers nothing");
        platform::Store::current().finish(bought.transactionId);
        return;
    }
    store().delivered.insert(bought.transactionId);
    store().timedOut.erase(bought.transactionId);
    logPurchase(PluginManager::EventType::PurchaseCashProduct, productType);
    DataManager::setAvailableStateLoadFromCloud(false, DataManager::CloudLoadErrorType::CashPurchased);
    deliver(productType, starter);
    platform::Store::current().finish(bought.transactionId);
}

void onStoreAnswer(const platform::Store::Answer& storeAnswer) {
    Waiting& w = waiting();
    const bool forWaiting = w.active && !w.transactionId.empty() && w.transactionId == storeAnswer.transactionId;
    if (storeAnswer.result == platform::Store::Result::Bought) {
        if (forWaiting) {
            const auto starter = w.record;
            deliverBought(storeAnswer, starter);
            answer(true);
            return;
        }
        if (store().timedOut.contains(storeAnswer.transactionId) || store().delivered.contains(storeAnswer.transactionId)) {
            deliverBought(storeAnswer, nullptr);
            return;
        }
        DebugManager::Log(std::string("Shop: a store answer for the unknown transaction ") + storeAnswer.transactionId + " delivers nothing");
        return;
    }
    if (forWaiting) answer(false);
    store().timedOut.erase(storeAnswer.transactionId);
}

void buyWithStore(Product productType) {
    Waiting& w = waiting();
    const std::uint64_t id = w.id;
    w.timeLimit = Util::waitForSeconds(ShopManager::storeAnswerLimit, [id] {
        Waiting& now = waiting();
        if (!now.active || now.id != id) return;
        now.timeLimit = {};
        if (!now.transactionId.empty()) store().timedOut.insert(now.transactionId);
        answer(false);
    });
    w.transactionId = platform::Store::current().purchase(enumName(productType), onStoreAnswer);
    if (w.transactionId.empty() && waiting().active && waiting().id == id) answer(false);
}

void buyWithResource(const ShopManager::ShopData& row, Resource resource) {
    const Product productType = row.productType;
    const std::uint64_t id = waiting().id;
    auto paid = [id, productType, resource](bool success) {
        if (!waiting().active || waiting().id != id) return;
        if (success) {
            if (resource == Resource::Gold) logPurchase(PluginManager::EventType::PurchaseGoldProduct, productType);
            if (resource == Resource::Diamond) {
                logPurchase(PluginManager::EventType::PurchaseDiamondProduct, productType);
                DataManager::setAvailableStateLoadFromCloud(false, DataManager::CloudLoadErrorType::DiamondPurchased);
            }
            if (resource == Resource::Mileage) {
                logPurchase(PluginManager::EventType::PurchaseMileageProduct, productType);
                DataManager::setAvailableStateLoadFromCloud(false, DataManager::CloudLoadErrorType::MileagePurchased);
            }
            deliver(productType, waiting().record);
        }
        answer(success);
    };
    GameResourcesManager::useGameResourceAction(*waiting().record, resource, row.paymentData.realPrice, paid);
    // A payment that never reported (a broken mileage ledger) buys nothing.
    if (waiting().active && waiting().id == id) answer(false);
}

void buyWithAds(const ShopManager::ShopData& row) {
    const Product productType = row.productType;
    auto& data = *DataManager::currentGameData;
    std::int64_t& targetTicks = productType == Product::FreeGold ? data.freeGoldTargetTimeTicks : data.freeDiamondTargetTimeTicks;
    const engine::DateTime now = ServerManager::utcNow();
    if (now.ticks() < targetTicks) {
        const engine::TimeSpan left(targetTicks - now.ticks());
        UIWindowDialog::openDialog(Util::Format(I18NManager::Get("FREE_ADS_COOL_TIME"), PluginManager::numberLabel(row.paymentData.realPrice),
                                                Util::convertTimeSpanToString(left)),
                                   Dialog::CloseUI, false);
        answer(false);
        return;
    }
    const std::uint64_t id = waiting().id;
    const auto adsType = productType == Product::FreeGold ? AdsManager::AdsType::AdsGold : AdsManager::AdsType::AdsDiamond;
    const double hours = row.paymentData.price;
    AdsManager::showAds(adsType, [id, productType, hours](AdsManager::AdsResponseType result) {
        if (!waiting().active || waiting().id != id) return;
        if (result != AdsManager::AdsResponseType::Success || DataManager::currentGameData == nullptr) {
            answer(false);
            return;
        }
        auto& game = *DataManager::currentGameData;
        const std::int64_t target = ServerManager::utcNow().addHours(hours).ticks();
        (productType == Product::FreeGold ? game.freeGoldTargetTimeTicks : game.freeDiamondTargetTimeTicks) = target;
        // The advert layer logs AdsGold or AdsDiamond for the watched advert.
        deliver(productType, waiting().record);
        answer(true);
    });
}

std::string levelText(const DataManager::CharacterData* record) {
    return Util::Format("{0:N0}", record != nullptr ? record->characterLevel : 0);
}

void logExtra(Product productType, const DataManager::CharacterData* record) {
    if (productType == Product::AwakenScrollPackage) {
        PluginManager::LogEvent(PluginManager::EventType::PurchaseAwakenScroll,
                                std::string("Level : ") + levelText(record) + " / ID : " + ServerManager::userID);
    } else if (productType == Product::BossRaidDifficultyPackage) {
        double power = 0.0;
        if (record != nullptr)
            if (const CharacterObject* unit = CharacterManager::getCharacterObjectByData(*record); unit != nullptr && unit->currentStat)
                power = UnitManager::getCalculatedFightingPower(unit->currentStat, false);
        std::string label = "Level : " + levelText(record);
        label += " / Combat Power : " + Util::Format("{0:N0}", power);
        label += " / ID : " + ServerManager::userID;
        PluginManager::LogEvent(PluginManager::EventType::PurchaseBossRaidReset, label);
    }
}

void redrawShop() {
    if (UIWindowShop* shop = UIWindowShop::instance(); shop != nullptr && shop->isOpen.value_or(false)) shop->refreshUI(false);
}

void deliver(Product productType, const std::shared_ptr<DataManager::CharacterData>& starter) {
    const ShopManager::ShopData* row = ShopManager::getBaseProductData(productType);
    const auto counter = ShopManager::getProductInventoryData(productType);
    if (row == nullptr || counter == nullptr || DataManager::currentGameData == nullptr) return;
    auto& game = *DataManager::currentGameData;
    const std::string name = ShopManager::getProductName(productType);
    if (const int mileage = ShopManager::getMileage(productType); mileage > 0)
        PostBoxManager::addPost(I18NManager::Get("MILEAGE_FOR_PURCHASE"), Util::Format(I18NManager::Get("MILEAGE_FOR_PURCHASE_DESCRIPTION"), name),
                                ItemManagerTypes::ItemData(Resource::Mileage, mileage), true);
    const auto target = receiver(starter);
    if (row->isDirectGiveProduct) {
        if (target == nullptr) DebugManager::LogError(std::string("Shop: ") + enumName(productType) + " has no character to credit");
        for (const auto& item : row->totalItemDataList)
            if (target != nullptr) ItemManager::itemReceiveEvent(*target, item);
    } else {
        const std::string title = Util::Format(I18NManager::Get("PRODUCT_CONTENT"), name);
        const std::string description = Util::Format(I18NManager::Get("PRODUCT_CONTENT_DESCRIPTION"), name);
        for (const auto& item : row->totalItemDataList) PostBoxManager::addPost(title, description, item, true);
    }
    if (game.totalPurchasedDataList == nullptr) game.totalPurchasedDataList = DataManager::CharacterData::newList<DataManager::ShopPurchasedData>();
    auto booked = std::make_shared<DataManager::ShopPurchasedData>();
    booked->productType = productType;
    booked->paymentData = std::make_shared<ShopManager::PaymentData>(row->paymentData);
    booked->purchasedDate = ServerManager::utcNow();
    game.totalPurchasedDataList->push_back(booked);
    if (row->paymentData.paymentType == Pay::Cash) game.totalPurchasedPrice += row->paymentData.realPrice;
    if (row->hasLimit()) counter->remainBuyCount = std::max(counter->remainBuyCount - 1, 0);
    if (row->isDirectGiveProduct)
        UIWindowDialog::openSimpleDialog("PRODUCT_PURCHASED_SUCCESSFULLY", true);
    else
        UIWindowDialog::openDialog("PRODUCT_PURCHASED_SUCCESSFULLY_TO_POST_BOX", Dialog::CloseUI, true);
    redrawShop();
    DataManager::saveData(true);
    logExtra(productType, target.get());
}

}  // namespace

ShopManager::ShopData ShopManager::newShopData(ShopProductType productType, bool isDirectGiveProduct, std::vector<ItemData> totalItemDataList,
                                               PaymentType paymentType, double price) {
    return newShopData(productType, isDirectGiveProduct, ProductEventType::None, false, false, -1, std::move(totalItemDataList), paymentType,
                       price);
}

ShopManager::ShopData ShopManager::newShopData(ShopProductType productType, bool isDirectGiveProduct, ProductEventType eventType,
                                               bool isDailyLimitedProduct, bool isLimitedProduct, int totalBuyCount,
                                               std::vector<ItemData> totalItemDataList, PaymentType paymentType, double price) {
    ShopData row;
    row.productType = productType;
    row.isDirectGiveProduct = isDirectGiveProduct;
    row.eventType = eventType;
    row.isDailyLimitedProduct = isDailyLimitedProduct;
    row.isLimitedProduct = isLimitedProduct;
    row.totalBuyCount = totalBuyCount;
    row.totalItemDataList = std::move(totalItemDataList);
    row.paymentData = PaymentData(paymentType, price);
    return row;
}

ShopManager::ShopData ShopManager::newShopData(ShopProductType productType, bool isDirectGiveProduct, bool isDailyLimitedProduct,
                                               bool isLimitedProduct, int totalBuyCount, std::vector<ItemData> totalItemDataList,
                                               PaymentType paymentType, double price) {
    return newShopData(productType, isDirectGiveProduct, ProductEventType::None, isDailyLimitedProduct, isLimitedProduct, totalBuyCount,
                       std::move(totalItemDataList), paymentType, price);
}

ShopManager::ShopData ShopManager::newShopData(ShopProductType productType, bool isDirectGiveProduct, ProductEventType eventType,
                                               std::vector<ItemData> totalItemDataList, PaymentType paymentType, double price) {
    return newShopData(productType, isDirectGiveProduct, eventType, false, false, -1, std::move(totalItemDataList), paymentType, price);
}

bool ShopManager::isTrulyData() {
    const auto& data = DataManager::currentGameData;
    if (data != nullptr && static_cast<std::int64_t>(data->usedMileage) + data->mileage == data->totalMileage) return true;
    UIWindowDialog::openSimpleDialog("[ERROR Code]\n665", false);
    return false;
}

void ShopManager::setShopProducts() {
    (void)shopReset;
    auto& data = DataManager::currentGameData;
    if (data == nullptr) return;
    if (data->shopProductData == nullptr)
        data->shopProductData = std::make_shared<record::OrderedMap<ShopProductType, std::shared_ptr<DataManager::ShopProductData>>>();
    const std::size_t countBefore = data->shopProductData->size();
    for (ShopData& row : productTable()) {
        const ShopProductType type = row.productType;
        const int full = row.totalBuyCount;
        m_totalProductData.try_emplace(type, std::move(row));
        if (!data->shopProductData->contains(type)) {
            auto counter = std::make_shared<DataManager::ShopProductData>();
            counter->productType = type;
            counter->remainBuyCount = full;
            data->shopProductData->emplace(type, counter);
        }
    }
    refreshDailyLimitedProduct();
    setShopIndicator(countBefore != data->shopProductData->size());
}

void ShopManager::refreshDailyLimitedProduct() {
    auto& data = DataManager::currentGameData;
    if (data == nullptr || data->shopProductData == nullptr) return;
    const int today = ServerManager::now().dayOfYear();
    const bool newDay = today != data->dayOfYearForRefreshDailyLimitedProduct;
    for (const auto& [type, row] : m_totalProductData) {
        const auto counter = getProductInventoryData(type);
        if (counter == nullptr) continue;
        if (isReservedResetLimitedBuyCount || (newDay && row.isDailyLimitedProduct) || counter->remainBuyCount < 0)
            counter->remainBuyCount = row.totalBuyCount;
    }
    isReservedResetLimitedBuyCount = false;
    data->dayOfYearForRefreshDailyLimitedProduct = today;
    if (newDay) redrawShop();
}

const ShopManager::ShopData* ShopManager::getBaseProductData(ShopProductType productType) {
    const auto it = m_totalProductData.find(productType);
    return it == m_totalProductData.end() ? nullptr : &it->second;
}

std::shared_ptr<DataManager::ShopProductData> ShopManager::getProductInventoryData(ShopProductType productType) {
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->shopProductData == nullptr) return nullptr;
    const auto it = data->shopProductData->find(productType);
    return it == data->shopProductData->end() ? nullptr : it->second;
}

bool ShopManager::isAvailableProduct(ShopProductType productType) {
    const ShopData* row = getBaseProductData(productType);
    const auto counter = getProductInventoryData(productType);
    if (row == nullptr || counter == nullptr) return false;
    return !row->hasLimit() || counter->remainBuyCount > 0;
}

std::vector<ShopManager::ShopProductType> ShopManager::getProductList(ShopCategoryType categoryType) {
    using P = ShopProductType;
    std::vector<P> list;
    switch (categoryType) {
        case Category::HotNew:
            list = {P::LunarPackage, P::BossRaidDifficultyPackage, P::AwakenScrollPackage, P::StarterPackage, P::HeroWeaponPackage,
                    P::WeaponReinforcementPackage, P::FirstClassPackage, P::SpecialSkinCard10, P::SGradeWeaponChest10, P::DoubleDiamond5000};
            break;
        case Category::Diamond:
            list = {P::FreeDiamond, P::Diamond100, P::Diamond170, P::Diamond360, P::Diamond1200, P::Diamond2200, P::Diamond5000,
                    P::DoubleDiamond100, P::DoubleDiamond170, P::DoubleDiamond360, P::DoubleDiamond1200, P::DoubleDiamond2200,
                    P::DoubleDiamond5000};
            break;
        case Category::Package:
            list = {P::StarterPackage, P::LunarPackage, P::FirstClassPackage, P::HeroWeaponPackage, P::InventoryPackage,
                    P::WeaponReinforcementPackage, P::FriendPackage, P::AmplificationPackage, P::SkillMasterPackage, P::FastFoodPackage,
                    P::MaterialChestPackage, P::PetPackage, P::BossRaidDifficultyPackage, P::AwakenScrollPackage};
            break;
        case Category::Gold: list = {P::FreeGold, P::Gold30000, P::Gold63000, P::Gold100000, P::Gold145000, P::Gold198000}; break;
        case Category::Card: list = {P::NormalSkinCard1, P::NormalSkinCard10, P::SpecialSkinCard1, P::SpecialSkinCard10}; break;
        case Category::Game:
            list = {P::Jewelry1, P::PetScroll10, P::SGradeWeaponChest10, P::SGradeArmorChest10, P::SGradeAccessoryChest10,
                    P::EquipmentAmplificationStone, P::EquipmentAmplificationNormalSet, P::EquipmentAmplificationSpecialSet,
                    P::MaterialChest, P::MaterialChestSet};
            break;
        case Category::Battle:
            list = {P::StarterHPPotion1, P::StarterHPPotion100, P::JuniorHPPotion100, P::Pizza200, P::TownScroll5, P::EnergyDrink5,
                    P::StarterMPPotion1, P::StarterMPPotion100, P::JuniorMPPotion100, P::Lemonade200, P::WarpScroll10, P::Megaphone1};
            break;
        case Category::Mileage:
            list = {P::SeniorHPPotion300, P::SeniorMPPotion300, P::WeaponReinforcementScrollChest, P::ArmorReinforcementScrollChest,
                    P::AccessoryReinforcementScrollChest, P::RGradeWeaponChest, P::RGradeArmorChest, P::RGradeAccessoryChest,
                    P::SRGradeLegendWeaponChest, P::SRGradeLegendArmorChest, P::SRGradeLegendAccessoryChest};
            break;
        default: return {};
    }
    std::erase_if(list, [](P type) {
        const ShopData* row = getBaseProductData(type);
        const auto counter = getProductInventoryData(type);
        return row != nullptr && row->isLimitedProduct && counter != nullptr && counter->remainBuyCount <= 0;
    });
    if (categoryType == Category::Package || categoryType == Category::Gold) {
        auto key = [](P type) {
            const ShopData* row = getBaseProductData(type);
            return row == nullptr ? std::pair{0.0, Pay::None} : std::pair{row->paymentData.price, row->paymentData.paymentType};
        };
        std::stable_sort(list.begin(), list.end(), [&key](P a, P b) { return key(a) < key(b); });
    }
    return list;
}

bool ShopManager::isPurchasing() { return waiting().active; }

void ShopManager::buyProduct(ShopProductType productType, Response response) {
    auto reply = [&response](bool success) {
        if (response) response(success);
    };
    if (waiting().active) return reply(false);
    const ShopData* row = getBaseProductData(productType);
    const auto counter = getProductInventoryData(productType);
    const auto record = CharacterManager::currentCharacterRecord();
    if (row == nullptr || counter == nullptr || record == nullptr) return reply(false);
    if (row->hasLimit() && counter->remainBuyCount <= 0) {
        UIWindowDialog::openDialog(row->isLimitedProduct ? "CANNOT_PURCHASE_LIMITED" : "CANNOT_PURCHASE_DAILY_LIMITED", Dialog::CloseUI, true);
        return reply(false);
    }
    Waiting& w = waiting();
    w.active = true;
    ++w.id;
    w.productType = productType;
    w.response = std::move(response);
    w.record = record;
    switch (row->paymentData.paymentType) {
        case Pay::Cash: {
            if (productType != Product::AwakenScrollPackage) return buyWithStore(productType);
            if (record->characterLevel < awakenScrollLevel) {
                UIWindowDialog::openDialog("CANNOT_PURCHASE_AWAKEN_SCROLL_FOR_LOW_LEVEL", Dialog::CloseUI, true);
                return answer(false);
            }
            const std::uint64_t id = w.id;
            UIWindowDialog::openDialog(
                Util::Format(I18NManager::Get("PURCHASE_AWAKEN_SCROLL_DESCRIPTION"), Util::Format("{0:N0}", InventoryManager::awakenPrice)),
                Dialog::DelegateOKAndCancelUI,
                [id, productType] {
                    if (waiting().active && waiting().id == id) buyWithStore(productType);
                },
                [id] {
                    // Cancel ends without a result and frees the slot.
                    if (waiting().active && waiting().id == id) release();
                },
                Resource::None, "", false);
            return;
        }
        case Pay::Gold: return buyWithResource(*row, Resource::Gold);
        case Pay::Diamond: return buyWithResource(*row, Resource::Diamond);
        case Pay::Mileage: return buyWithResource(*row, Resource::Mileage);
        case Pay::Ads: return buyWithAds(*row);
        default: return answer(false);
    }
}

void ShopManager::purchseSuccessEvent(ShopProductType productType) { deliver(productType, nullptr); }

int ShopManager::getMileage(ShopProductType productType) {
    const ShopData* row = getBaseProductData(productType);
    if (row == nullptr || row->paymentData.paymentType != Pay::Cash) return 0;
    return static_cast<int>(std::trunc(row->paymentData.price / 100.0));
}

std::string ShopManager::getProductName(ShopProductType productType) {
    return I18NManager::Get("SHOP_PRODUCT_NAME_" + std::to_string(static_cast<int>(productType) + 1));
}

std::string ShopManager::getProductDescription(ShopProductType productType) {
    return I18NManager::Get("SHOP_PRODUCT_DESCRIPTION_" + std::to_string(static_cast<int>(productType) + 1));
}

std::string ShopManager::getPurchaseLabel(ShopProductType productType) {
    const ShopData* row = getBaseProductData(productType);
    return enumName(productType) + " : " + PluginManager::numberLabel(row != nullptr ? row->paymentData.realPrice : 0.0);
}

namespace {
template <class E>
ShopManager::SpriteRef entryOf(const std::vector<ShopManager::SpriteRef>& list, E value) {
    const auto index = static_cast<std::int64_t>(value);
    if (index < 0 || index >= static_cast<std::int64_t>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}
}  // namespace

ShopManager::SpriteRef ShopManager::getShopIconSprite(ShopProductType productType) {
    ShopManager* self = instance();
    return self == nullptr ? nullptr : entryOf(self->totalShopIconSpriteList, productType);
}

ShopManager::SpriteRef ShopManager::getShopEventIconSprite(ProductEventType eventType) {
    ShopManager* self = instance();
    return self == nullptr ? nullptr : entryOf(self->totalShopEventIconSpriteList, eventType);
}

void ShopManager::setShopIndicator(bool value) {
    isExistNewProduct = value;
    if (ShopManager* self = instance())
        if (engine::GameObject* mark = self->shopIndicator.get()) mark->setActive(value);
}

void ShopManager::OnClickOpenAddResource(int index) {
    static constexpr Category tabs[] = {Category::Gold, Category::Diamond, Category::Package};
    if (index < 0 || index > 2) return;
    if (UIWindowShop* shop = UIWindowShop::instance()) shop->openUI(tabs[index]);
}

void ShopManager::setUpStore() {
    platform::Store& current = platform::Store::current();
    if (current.isSetUp() || store().settingUp) return;
    if (auto* local = dynamic_cast<platform::LocalStore*>(&current))
        for (const auto& row : productTable())
            if (row.paymentData.paymentType == Pay::Cash) local->registerProduct(enumName(row.productType), row.paymentData.price);
    store().settingUp = true;
    current.setUp([](bool ok, const std::vector<platform::Store::Answer>& unfinished) {
        store().settingUp = false;
        if (!ok) return;
        setShopProducts();
        for (const auto& bought : unfinished) {
            // The waiting purchase's own transaction is answered by its answer.
            if (waiting().active && waiting().transactionId == bought.transactionId) continue;
            if (bought.result == platform::Store::Result::Bought) deliverBought(bought, nullptr);
        }
    });
}

std::string ShopManager::getStorePriceText(ShopProductType productType) {
    if (!platform::Store::current().isSetUp()) setUpStore();
    return platform::Store::current().priceText(enumName(productType));
}
