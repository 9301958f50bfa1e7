#pragma once

#include <cstdint>

#include "core/record/enum_names.h"
#include "core/record/record.h"
#include "core/singleton.h"

// The shop's product table and buying.
class ShopManager : public Singleton<ShopManager> {
    VELOR_CLASS(ShopManager)
public:
    // The shop's tabs.
    enum class ShopCategoryType : std::int32_t {
        None = -1, HotNew, Diamond, Package, Gold, Card, Game, Battle, Mileage, Length,
    };

    // The products of the catalogue.
    enum class ShopProductType : std::int32_t {
        None = -1, Diamond100, Diamond170, Diamond360, Diamond1200, Diamond2200, Diamond5000,
        DoubleDiamond100, DoubleDiamond170, DoubleDiamond360, DoubleDiamond1200, DoubleDiamond2200,
        DoubleDiamond5000, StarterPackage, FirstClassPackage, HeroWeaponPackage, InventoryPackage,
        WeaponReinforcementPackage, FriendPackage, AmplificationPackage, SkillMasterPackage, FastFoodPackage,
        MaterialChestPackage, PetPackage, Gold30000, Gold63000, Gold100000, Gold145000, Gold198000,
        NormalSkinCard1, NormalSkinCard10, SpecialSkinCard1, SpecialSkinCard10, SGradeWeaponChest10,
        SGradeArmorChest10, SGradeAccessoryChest10, EquipmentAmplificationStone,
        EquipmentAmplificationNormalSet, EquipmentAmplificationSpecialSet, MaterialChest, MaterialChestSet,
        PetScroll10, Jewelry1, WarpScroll10, TownScroll5, EnergyDrink5, StarterHPPotion1, StarterHPPotion100,
        StarterMPPotion1, StarterMPPotion100, JuniorHPPotion100, JuniorMPPotion100, Pizza200, Lemonade200,
        Megaphone1, SeniorHPPotion300, SeniorMPPotion300, WeaponReinforcementScrollChest,
        ArmorReinforcementScrollChest, AccessoryReinforcementScrollChest, RGradeWeaponChest,
        RGradeArmorChest, RGradeAccessoryChest, SRGradeLegendWeaponChest, SRGradeLegendArmorChest,
        SRGradeLegendAccessoryChest, FreeGold, FreeDiamond, BossRaidDifficultyPackage, AwakenScrollPackage,
        LunarPackage, Length,
    };

    // How a product is paid.
    enum class PaymentType : std::int32_t {
        None = -1, Cash, Gold, Diamond, Mileage, Ads, Length,
    };

    // A product's price; also kept inside purchase records.
    struct PaymentData {
        PaymentType paymentType = PaymentType::None;
        double price = 0.0;
        double realPrice = 0.0;

        PaymentData() = default;
        PaymentData(PaymentType type, double priceValue) : paymentType(type), price(priceValue), realPrice(priceValue) {}

        VELOR_RECORD(PaymentData, "ShopManager+PaymentData") {
            VELOR_FIELD(paymentType);
            VELOR_FIELD(price);
            VELOR_FIELD(realPrice);
        }
    };

    // True when the account's used and available mileage add up to its total; otherwise shows the
    // error notice and gives false.
    static bool isTrulyData();

    // Asks the shop to reset the remaining counts of its limited products when it next builds its table.
    static inline bool isReservedResetLimitedBuyCount = false;
};

VELOR_ENUM(ShopManager::ShopCategoryType, "ShopManager+ShopCategoryType",
           None, HotNew, Diamond, Package, Gold, Card, Game, Battle, Mileage, Length);

VELOR_ENUM(ShopManager::ShopProductType, "ShopManager+ShopProductType",
           None, Diamond100, Diamond170, Diamond360, Diamond1200, Diamond2200, Diamond5000, DoubleDiamond100,
           DoubleDiamond170, DoubleDiamond360, DoubleDiamond1200, DoubleDiamond2200, DoubleDiamond5000,
           StarterPackage, FirstClassPackage, HeroWeaponPackage, InventoryPackage,
           WeaponReinforcementPackage, FriendPackage, AmplificationPackage, SkillMasterPackage,
           FastFoodPackage, MaterialChestPackage, PetPackage, Gold30000, Gold63000, Gold100000, Gold145000,
           Gold198000, NormalSkinCard1, NormalSkinCard10, SpecialSkinCard1, SpecialSkinCard10,
           SGradeWeaponChest10, SGradeArmorChest10, SGradeAccessoryChest10, EquipmentAmplificationStone,
           EquipmentAmplificationNormalSet, EquipmentAmplificationSpecialSet, MaterialChest,
           MaterialChestSet, PetScroll10, Jewelry1, WarpScroll10, TownScroll5, EnergyDrink5,
           StarterHPPotion1, StarterHPPotion100, StarterMPPotion1, StarterMPPotion100, JuniorHPPotion100,
           JuniorMPPotion100, Pizza200, Lemonade200, Megaphone1, SeniorHPPotion300, SeniorMPPotion300,
           WeaponReinforcementScrollChest, ArmorReinforcementScrollChest, AccessoryReinforcementScrollChest,
           RGradeWeaponChest, RGradeArmorChest, RGradeAccessoryChest, SRGradeLegendWeaponChest,
           SRGradeLegendArmorChest, SRGradeLegendAccessoryChest, FreeGold, FreeDiamond,
           BossRaidDifficultyPackage, AwakenScrollPackage, LunarPackage, Length);

VELOR_ENUM(ShopManager::PaymentType, "ShopManager+PaymentType", None, Cash, Gold, Diamond, Mileage, Ads, Length);
