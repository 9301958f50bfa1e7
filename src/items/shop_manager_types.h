/*
 * Defines the values by which records name a shop product, its means of payment and its price.
 * Both enums share one layout: None is -1, the usable values run from 0 without gaps, and Length
 * closes the list as their count. PaymentData joins a payment type with two amounts and is a
 * record itself, so it can sit inside other records. The VELOR_ENUM lists at the end repeat the
 * enumerators by name and have to be kept in step with the enums.
 */
#pragma once

#include <cstdint>

#include "core/record/enum_names.h"
#include "core/record/record.h"

// The types of ShopManager that records hold (ShopProductType, PaymentType, PaymentData), apart from the
// manager so that the record headers need not include it; the manager names each one by an alias.
struct ShopManagerTypes {
    // The products of the catalogue.
    enum class ShopProductType : std::int32_t {
        // Values follow from the position: Diamond100 is 0, Diamond5000 is 5, DoubleDiamond100 is
        // 6 and StarterPackage is 12. A product inserted in the middle shifts the number of each
        // one after it, so code or data that holds the number would then mean another product.
        // Length must stay last to remain the count.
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
        // Cash is 0 and Ads is 4, which makes Length 5. None marks a price that has not been set,
        // as in a default PaymentData.
        None = -1, Cash, Gold, Diamond, Mileage, Ads, Length,
    };

    // A product's price; also kept inside purchase records.
    struct PaymentData {
        PaymentType paymentType = PaymentType::None;
        double price = 0.0;
        double realPrice = 0.0;

        PaymentData() = default;
        // Both amounts start equal: PaymentData(PaymentType::Gold, 500) has price 500 and
        // realPrice 500. Code that needs them to differ has to set realPrice afterwards.
        PaymentData(PaymentType type, double priceValue) : paymentType(type), price(priceValue), realPrice(priceValue) {}

        VELOR_RECORD(PaymentData, "ShopManager+PaymentData") {
            VELOR_FIELD(paymentType);
            VELOR_FIELD(price);
            VELOR_FIELD(realPrice);
        }
    };
};

// The macro gets just the names written here, so a product added to the enum needs its name here
// too, at the same place in the order.
VELOR_ENUM(ShopManagerTypes::ShopProductType, "ShopManager+ShopProductType",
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

VELOR_ENUM(ShopManagerTypes::PaymentType, "ShopManager+PaymentType", None, Cash, Gold, Diamond, Mileage, Ads, Length);
