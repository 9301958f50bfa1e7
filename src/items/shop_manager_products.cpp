// The shop's seventy products.
#include <vector>

#include "items/shop_manager.h"

namespace {

using Item = ShopManager::ItemData;
using P = ShopManager::ShopProductType;
using Pay = ShopManager::PaymentType;
using Badge = ShopManager::ProductEventType;
using R = GameResourcesManagerTypes::GameResourceType;
using C = InventoryManagerTypes::InventoryConsumableItemType;
using E = InventoryManagerTypes::InventoryEtcItemType;
using T = ItemManagerTypes::ItemType;

// Names for the given argument, so that a row says in words what a bare true or false would hide.
constexpr bool direct = true;
constexpr bool mailbox = false;
// Names for the isDaily argument of the limited rows. The helpers pass it on together with its
// negation, so a limited row is either daily or total, never both or neither.
constexpr bool daily = true;
constexpr bool total = false;

}  // namespace

// Builds the whole table anew on each call and returns it by value, so a caller may change its
// copy without touching a later one. The rows stand in the order of the calls below.
std::vector<ShopManager::ShopData> ShopManager::productTable() {
    std::vector<ShopData> rows;
    // Only sets capacity: as long as there are no more rows than the enum's Length, appending does
    // not reallocate. The number of rows comes from the calls, not from this line.
    rows.reserve(static_cast<std::size_t>(P::Length));
    // For rows with both a badge and a purchase limit. DoubleDiamond100 passes total and 1, which
    // reach newShopData as daily false, total true and count 1. The item list is taken by value
    // and moved on, so it is not copied again here.
    auto limited = [&rows](P type, bool given, Badge badge, bool isDaily, int count, std::vector<Item> items, Pay pay, double price) {
        rows.push_back(newShopData(type, given, badge, isDaily, !isDaily, count, std::move(items), pay, price));
    };
    // The same limit handling, for rows that carry no badge.
    auto limitedPlain = [&rows](P type, bool given, bool isDaily, int count, std::vector<Item> items, Pay pay, double price) {
        rows.push_back(newShopData(type, given, isDaily, !isDaily, count, std::move(items), pay, price));
    };
    // Neither badge nor limit: these rows pass no count at all.
    auto plain = [&rows](P type, bool given, std::vector<Item> items, Pay pay, double price) {
        rows.push_back(newShopData(type, given, std::move(items), pay, price));
    };
    // A badge without a limit, so the badge alone does not restrict how often a product is bought.
    auto badged = [&rows](P type, bool given, Badge badge, std::vector<Item> items, Pay pay, double price) {
        rows.push_back(newShopData(type, given, badge, std::move(items), pay, price));
    };

    // The unit price falls with the size of the pack: 3,000 for 100 diamonds is 30 each, 100,000
    // for 5,000 is 20 each.
    plain(P::Diamond100, direct, {Item(R::Diamond, 100)}, Pay::Cash, 3000);
    plain(P::Diamond170, direct, {Item(R::Diamond, 170)}, Pay::Cash, 5000);
    plain(P::Diamond360, direct, {Item(R::Diamond, 360)}, Pay::Cash, 10000);
    plain(P::Diamond1200, direct, {Item(R::Diamond, 1200)}, Pay::Cash, 30000);
    plain(P::Diamond2200, direct, {Item(R::Diamond, 2200)}, Pay::Cash, 50000);
    plain(P::Diamond5000, direct, {Item(R::Diamond, 5000)}, Pay::Cash, 100000);
    // Each of these has the price of a plain row above but gives more diamonds and is limited to
    // one purchase in total. Here 3,000 buys 200, or 15 per diamond.
    limited(P::DoubleDiamond100, direct, Badge::Event, total, 1, {Item(R::Diamond, 200)}, Pay::Cash, 3000);
    limited(P::DoubleDiamond170, direct, Badge::Event, total, 1, {Item(R::Diamond, 360)}, Pay::Cash, 5000);
    limited(P::DoubleDiamond360, direct, Badge::Event, total, 1, {Item(R::Diamond, 720)}, Pay::Cash, 10000);
    limited(P::DoubleDiamond1200, direct, Badge::Event, total, 1, {Item(R::Diamond, 2400)}, Pay::Cash, 30000);
    limited(P::DoubleDiamond2200, direct, Badge::Event, total, 1, {Item(R::Diamond, 4400)}, Pay::Cash, 50000);
    limited(P::DoubleDiamond5000, direct, Badge::Event, total, 1, {Item(R::Diamond, 10000)}, Pay::Cash, 100000);
    // One row may mix resources, item types, consumables and etc items, since an Item can be built
    // from any of these enums plus an amount.
    limited(P::StarterPackage, mailbox, Badge::Limited, total, 1,
            {Item(R::Diamond, 150), Item(R::Gold, 50000), Item(T::MyJobCGradeSkinCard, 1)}, Pay::Cash, 3000);
    limited(P::FirstClassPackage, mailbox, Badge::Limited, total, 1, {Item(R::Diamond, 600), Item(T::MyJobAGradeSkinCard, 1)},
            Pay::Cash, 30000);
    // The limit counts purchases, not items: three purchases bring 30 scrolls, three chests and
    // 300,000 gold.
    limited(P::HeroWeaponPackage, mailbox, Badge::Limited, total, 3,
            {Item(R::Gold, 100000), Item(C::WeaponChest_SR_Job, 1), Item(E::WeaponReinforcementScroll, 10)}, Pay::Cash, 100000);
    limited(P::InventoryPackage, direct, Badge::Limited, total, 3, {Item(R::Diamond, 120), Item(T::InventoryCount, 25)}, Pay::Cash,
            10000);
    limited(P::WeaponReinforcementPackage, mailbox, Badge::Limited, total, 1,
            {Item(R::Gold, 100000), Item(E::WeaponReinforcementScroll, 10)}, Pay::Cash, 10000);
    limited(P::FriendPackage, mailbox, Badge::Limited, total, 1,
            {Item(R::Diamond, 200), Item(C::WorldMapWarpScroll, 20), Item(E::Jewelry, 3)}, Pay::Cash, 20000);
    limited(P::AmplificationPackage, mailbox, Badge::Limited, total, 5,
            {Item(R::Diamond, 200), Item(E::EquipmentAmplificationStone, 100)}, Pay::Cash, 50000);
    // Unlike most packages here this one is limited per day, so its single purchase is tied to the
    // daily flag instead of the total one.
    limited(P::SkillMasterPackage, mailbox, Badge::Limited, daily, 1, {Item(R::Gold, 200000), Item(R::SkillPoint, 2500)},
            Pay::Cash, 30000);
    limited(P::FastFoodPackage, mailbox, Badge::Limited, daily, 3,
            {Item(C::Pizza, 2000), Item(C::Lemonade, 2000), Item(C::EnergyDrink, 100)}, Pay::Cash, 10000);
    limited(P::MaterialChestPackage, mailbox, Badge::Limited, total, 1, {Item(R::Diamond, 100), Item(C::MaterialChest, 150)},
            Pay::Cash, 20000);
    limited(P::PetPackage, mailbox, Badge::Limited, total, 3,
            {Item(C::SpecialPetSummonStone, 15), Item(C::SpecialBossPetSummonStone, 1), Item(E::PetScroll, 100)}, Pay::Cash, 30000);
    // One purchase holds two tears of each of the five kinds, ten in all; the daily limit of three
    // allows 30 tears and three difficulty items.
    limited(P::BossRaidDifficultyPackage, mailbox, Badge::Limited, daily, 3,
            {Item(C::BossRaidDifficulty10, 1), Item(C::KingMushroom_TearOfGoddess, 2), Item(C::SteelMammoth_TearOfGoddess, 2),
             Item(C::KingScorpion_TearOfGoddess, 2), Item(C::KingHermitCrab_TearOfGoddess, 2), Item(C::KingSlime_TearOfGoddess, 2)},
            Pay::Cash, 30000);
    limited(P::AwakenScrollPackage, mailbox, Badge::Limited, total, 2, {Item(E::AwakenScroll, 1)}, Pay::Cash, 100000);
    limited(P::LunarPackage, mailbox, Badge::Limited, total, 3,
            {Item(C::WeaponChest_SR_Job, 1), Item(C::ArmorChest_SR, 1), Item(C::DDuckguk2019, 10)}, Pay::Cash, 100000);

    // Larger packs give more gold per diamond: 30,000 for 50 is 600 each, and 198,000 for 250 is
    // 792 each. Every size has its own limit of five a day.
    limitedPlain(P::Gold30000, direct, daily, 5, {Item(R::Gold, 30000)}, Pay::Diamond, 50);
    limitedPlain(P::Gold63000, direct, daily, 5, {Item(R::Gold, 63000)}, Pay::Diamond, 100);
    limited(P::Gold100000, direct, Badge::Hot, daily, 5, {Item(R::Gold, 100000)}, Pay::Diamond, 150);
    limited(P::Gold145000, direct, Badge::Hot, daily, 5, {Item(R::Gold, 145000)}, Pay::Diamond, 200);
    limited(P::Gold198000, direct, Badge::Hot, daily, 5, {Item(R::Gold, 198000)}, Pay::Diamond, 250);
    // The single card and the set of ten are limited separately, so 20 plus 10 times 10 makes 120
    // cards in total. In the set a card costs 90,000 gold instead of 100,000.
    limited(P::NormalSkinCard1, direct, Badge::Hot, total, 20, {Item(T::NormalSkinCard, 1)}, Pay::Gold, 100000);
    limitedPlain(P::NormalSkinCard10, direct, total, 10, {Item(T::NormalSkinCard, 10)}, Pay::Gold, 900000);
    // No limit on either row; ten cards for 900 diamonds come to 90 each against 100 for one.
    plain(P::SpecialSkinCard1, direct, {Item(T::SpecialSkinCard, 1)}, Pay::Diamond, 100);
    badged(P::SpecialSkinCard10, direct, Badge::Hot, {Item(T::SpecialSkinCard, 10)}, Pay::Diamond, 900);
    badged(P::SGradeWeaponChest10, direct, Badge::Hot, {Item(C::WeaponChest_S, 10)}, Pay::Diamond, 900);
    badged(P::SGradeArmorChest10, direct, Badge::Hot, {Item(C::ArmorChest_S, 10)}, Pay::Diamond, 900);
    badged(P::SGradeAccessoryChest10, direct, Badge::Hot, {Item(C::AccessoryChest_S, 10)}, Pay::Diamond, 900);
    // The three sizes cost 30, 27.5 and 26 diamonds per stone, so a change to one price should
    // keep the larger set the cheaper one.
    plain(P::EquipmentAmplificationStone, mailbox, {Item(E::EquipmentAmplificationStone, 1)}, Pay::Diamond, 30);
    badged(P::EquipmentAmplificationNormalSet, mailbox, Badge::Hot, {Item(E::EquipmentAmplificationStone, 12)}, Pay::Diamond, 330);
    badged(P::EquipmentAmplificationSpecialSet, mailbox, Badge::Hot, {Item(E::EquipmentAmplificationStone, 50)}, Pay::Diamond, 1300);
    // Five chests for 50 diamonds are 10 each; fifty for 450 are 9 each.
    badged(P::MaterialChest, mailbox, Badge::Hot, {Item(C::MaterialChest, 5)}, Pay::Diamond, 50);
    badged(P::MaterialChestSet, mailbox, Badge::Hot, {Item(C::MaterialChest, 50)}, Pay::Diamond, 450);
    badged(P::PetScroll10, mailbox, Badge::Hot, {Item(E::PetScroll, 10)}, Pay::Diamond, 200);
    limited(P::Jewelry1, mailbox, Badge::Hot, daily, 1, {Item(E::Jewelry, 1)}, Pay::Gold, 200000);
    badged(P::WarpScroll10, direct, Badge::Hot, {Item(C::WorldMapWarpScroll, 10)}, Pay::Diamond, 100);
    plain(P::TownScroll5, direct, {Item(C::TownScroll, 5)}, Pay::Gold, 3000);
    badged(P::EnergyDrink5, direct, Badge::Hot, {Item(C::EnergyDrink, 5)}, Pay::Gold, 10000);
    plain(P::StarterHPPotion1, direct, {Item(C::StarterHPPotion, 1)}, Pay::Gold, 50);
    // The amount in the item list is what the row offers: 150 potions for 4,500 gold, or 30 each
    // against 50 for the single potion. The mana row below has the same figures.
    badged(P::StarterHPPotion100, direct, Badge::Hot, {Item(C::StarterHPPotion, 150)}, Pay::Gold, 4500);
    plain(P::StarterMPPotion1, direct, {Item(C::StarterMPPotion, 1)}, Pay::Gold, 50);
    badged(P::StarterMPPotion100, direct, Badge::Hot, {Item(C::StarterMPPotion, 150)}, Pay::Gold, 4500);
    badged(P::JuniorHPPotion100, direct, Badge::Hot, {Item(C::JuniorHPPotion, 100)}, Pay::Gold, 15000);
    badged(P::JuniorMPPotion100, direct, Badge::Hot, {Item(C::JuniorMPPotion, 100)}, Pay::Gold, 15000);
    // Two purchases a day make at most 400 pizzas for 200,000 gold.
    limited(P::Pizza200, direct, Badge::Hot, daily, 2, {Item(C::Pizza, 200)}, Pay::Gold, 100000);
    limited(P::Lemonade200, direct, Badge::Hot, daily, 2, {Item(C::Lemonade, 200)}, Pay::Gold, 100000);
    // One purchase holds five megaphones, so each costs 1,000 gold.
    plain(P::Megaphone1, direct, {Item(C::Megaphone, 5)}, Pay::Gold, 5000);
    // From here on prices are in mileage, and each of these rows has a daily limit.
    limited(P::SeniorHPPotion300, direct, Badge::Hot, daily, 1, {Item(C::SeniorHPPotion, 300)}, Pay::Mileage, 50);
    limited(P::SeniorMPPotion300, direct, Badge::Hot, daily, 1, {Item(C::SeniorMPPotion, 300)}, Pay::Mileage, 50);
    // Five scrolls cost 550, or 110 each; the daily limit of five allows 25 scrolls for 2,750
    // mileage. The armor and accessory rows use the same figures.
    limited(P::WeaponReinforcementScrollChest, direct, Badge::Hot, daily, 5, {Item(E::WeaponReinforcementScroll, 5)}, Pay::Mileage, 550);
    limited(P::ArmorReinforcementScrollChest, direct, Badge::Hot, daily, 5, {Item(E::ArmorReinforcementScroll, 5)}, Pay::Mileage, 550);
    limited(P::AccessoryReinforcementScrollChest, direct, Badge::Hot, daily, 5, {Item(E::AccessoryReinforcementScroll, 5)},
            Pay::Mileage, 550);
    limited(P::RGradeWeaponChest, direct, Badge::Hot, daily, 1, {Item(C::WeaponChest_R, 1)}, Pay::Mileage, 1000);
    limited(P::RGradeArmorChest, direct, Badge::Hot, daily, 1, {Item(C::ArmorChest_R, 1)}, Pay::Mileage, 1000);
    limited(P::RGradeAccessoryChest, direct, Badge::Hot, daily, 1, {Item(C::AccessoryChest_R, 1)}, Pay::Mileage, 1000);
    // Six times the mileage of the R chests above, with the same limit of one a day for each
    // chest.
    limited(P::SRGradeLegendWeaponChest, direct, Badge::Limited, daily, 1, {Item(C::WeaponChest_SR_Legend, 1)}, Pay::Mileage, 6000);
    limited(P::SRGradeLegendArmorChest, direct, Badge::Limited, daily, 1, {Item(C::ArmorChest_SR_Legend, 1)}, Pay::Mileage, 6000);
    limited(P::SRGradeLegendAccessoryChest, direct, Badge::Limited, daily, 1, {Item(C::AccessoryChest_SR_Legend, 1)}, Pay::Mileage,
            6000);
    // Paid by ads instead of a currency. Ten a day give at most 150,000 gold here and 200 diamonds
    // in the next row, whose 1.5 is why price has to be a floating-point value.
    limitedPlain(P::FreeGold, direct, daily, 10, {Item(R::Gold, 15000)}, Pay::Ads, 1);
    limitedPlain(P::FreeDiamond, direct, daily, 10, {Item(R::Diamond, 20)}, Pay::Ads, 1.5);
    return rows;
}
