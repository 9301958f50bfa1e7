/*
 * Checks that item descriptors work as map keys by their contents. Weapon, armor and accessory
 * descriptors go through one shared helper, which puts them in maps both as values and behind
 * shared pointers, where two separate objects with equal fields must land on one entry. Drop kinds
 * follow a looser rule, since their amount is not part of the key. The remaining checks pin enum
 * names and numbers, so a renamed or moved enumerator shows up here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/record/record.h"
#include "data/game_resources_manager.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/drop_item_manager.h"
#include "items/equipment_amplification_manager.h"
#include "items/inventory_manager.h"
#include "items/item_manager.h"
#include "items/weapon_manager.h"

namespace {

using Weapon = WeaponManager::WeaponTypeData;

using Armor = ArmorManager::ArmorTypeData;

using Accessory = AccessoryManager::AccessoryTypeData;

// Each descriptor is a key by value: equal ones are one key, a change in any of the three fields
// is another key.
template <class T>
void expectValueKeys(const T& base, const std::vector<T>& others) {
    // The second write uses a copy of base and has to replace the first entry. If equality or the
    // hash missed a field or looked at the address, the size would be 2.
    std::unordered_map<T, int> byValue;
    byValue[base] = 1;
    byValue[T(base)] = 2;
    EXPECT_EQ(byValue.size(), 1u);
    EXPECT_EQ(std::hash<T>{}(base), std::hash<T>{}(T(base)));
    // The keys here are pointers, and each make_shared gives another address. One entry after two
    // writes means the map looks at what the pointers hold.
    record::OrderedMap<std::shared_ptr<T>, int> held;
    held[std::make_shared<T>(base)] = 1;
    held[std::make_shared<T>(base)] = 2;
    EXPECT_EQ(held.size(), 1u);
    // Each of the others must differ from base and from the rest of the list, because the sizes
    // below count one entry for each: three others give four entries in both maps.
    for (const T& other : others) {
        EXPECT_FALSE(base == other);
        byValue[other] = 3;
        held[std::make_shared<T>(other)] = 3;
    }
    EXPECT_EQ(byValue.size(), others.size() + 1);
    EXPECT_EQ(held.size(), others.size() + 1);
}

TEST(ItemKeys, EquipmentDescriptorsKeyHashedMapsByTheirThreeFields) {
    // Each alternative changes a single field of the base, so a comparison that skipped that field
    // would be caught by exactly one of them.
    expectValueKeys(Weapon{Weapon::WeaponClassType::Bow, Weapon::WeaponType::Magic, Weapon::WeaponAttributeType::Snipe},
                    {Weapon{Weapon::WeaponClassType::Ord, Weapon::WeaponType::Magic, Weapon::WeaponAttributeType::Snipe},
                     Weapon{Weapon::WeaponClassType::Bow, Weapon::WeaponType::Ice, Weapon::WeaponAttributeType::Snipe},
                     Weapon{Weapon::WeaponClassType::Bow, Weapon::WeaponType::Magic, Weapon::WeaponAttributeType::None}});
    expectValueKeys(Armor{Armor::ArmorSlotType::Cape, Armor::ArmorType::Hero, Armor::ArmorAttributeType::Cure},
                    {Armor{Armor::ArmorSlotType::Boots, Armor::ArmorType::Hero, Armor::ArmorAttributeType::Cure},
                     Armor{Armor::ArmorSlotType::Cape, Armor::ArmorType::Demon, Armor::ArmorAttributeType::Cure},
                     Armor{Armor::ArmorSlotType::Cape, Armor::ArmorType::Hero, Armor::ArmorAttributeType::Spell}});
    expectValueKeys(
        Accessory{Accessory::AccessorySlotType::Ring, Accessory::AccessoryType::Gold, Accessory::AccessoryAttributeType::Dark},
        {Accessory{Accessory::AccessorySlotType::Necklace, Accessory::AccessoryType::Gold, Accessory::AccessoryAttributeType::Dark},
         Accessory{Accessory::AccessorySlotType::Ring, Accessory::AccessoryType::Curse, Accessory::AccessoryAttributeType::Dark},
         Accessory{Accessory::AccessorySlotType::Ring, Accessory::AccessoryType::Gold, Accessory::AccessoryAttributeType::Magic}});
}

TEST(ItemKeys, EveryWeaponKindOfTheBalanceCrossProductIsItsOwnKey) {
    // The set keeps one copy of equal keys: 3 classes times 4 types times 5 attributes, counted
    // from -1 to 3, must leave 60. Equal hashes would do no harm here; equal keys would lower the
    // number.
    std::unordered_set<Weapon> kinds;
    for (int c = 0; c < 3; ++c)
        for (int t = 0; t < 4; ++t)
            for (int a = -1; a < 4; ++a)
                kinds.insert(Weapon{static_cast<Weapon::WeaponClassType>(c), static_cast<Weapon::WeaponType>(t),
                                    static_cast<Weapon::WeaponAttributeType>(a)});
    EXPECT_EQ(kinds.size(), 60u);
}

TEST(ItemKeys, DropKindsCompareWithoutTheirAmount) {
    using Drop = DropItemManager::DropItemDataType;
    using Resource = GameResourcesManager::GameResourceType;
    using Etc = InventoryManager::InventoryEtcItemType;
    using Consumable = InventoryManager::InventoryConsumableItemType;
    using Slot = InventoryManager::InventorySlotType;
    // The drop kinds are compared in pairs: 10 gold and 250 gold are the same kind, while 10 gold
    // and 10 diamonds are not.
    struct Case {
        Drop a;
        Drop b;
        bool equal;
    };
    for (const Case& c : {
             Case{Drop(Resource::Gold, 10.0), Drop(Resource::Gold, 250.0), true},
             Case{Drop(Resource::Gold, 10.0), Drop(Resource::Diamond, 10.0), false},
             Case{Drop(Etc::Booty_Mushroom), Drop(Etc::Booty_Mushroom), true},
             Case{Drop(Etc::Booty_Mushroom), Drop(Etc::SoulStone_Mushroom), false},
             Case{Drop(Consumable::TownScroll), Drop(Consumable::TownScroll), true},
             Case{Drop(Slot::Weapon), Drop(Slot::Armor), false},
             Case{Drop(Slot::Weapon), Drop(Slot::Weapon), true},
         }) {
        EXPECT_EQ(c.a == c.b, c.equal);
        // Equal keys must have equal hashes or a hashed map would not find them. Different keys
        // may share a hash, so nothing is asked of the unequal pairs.
        if (c.equal) {
            EXPECT_EQ(std::hash<Drop>{}(c.a), std::hash<Drop>{}(c.b));
        }
    }
    // Building a drop from an etc item alone sets the slot to Etc and the amount to 1, and leaves
    // the other kinds at None.
    const Drop booty(Etc::Booty_Seal);
    EXPECT_EQ(booty.inventorySlotType, Slot::Etc);
    EXPECT_EQ(booty.resourcesValue, 1.0);
    EXPECT_EQ(booty.gameResourcesType, Resource::None);
    EXPECT_EQ(booty.consumableType, Consumable::None);
    const auto held = std::make_shared<Drop>(booty);
    EXPECT_TRUE(Drop::equals(held, std::make_shared<Drop>(Etc::Booty_Seal)));
    EXPECT_FALSE(Drop::equals(held, nullptr));
    // A null pointer equals nothing, not even another null, so callers cannot use this to ask
    // whether both are missing.
    EXPECT_FALSE(Drop::equals(nullptr, nullptr));
}

TEST(ItemKeys, RewardAndPackageKindsHaveTheirBalanceNames) {
    EXPECT_EQ(record::enumFromName<InventoryManager::ItemRewardType>("InventoryCount"),
              InventoryManager::ItemRewardType::InventoryCount);
    // The number is pinned along with the name, so putting a new enumerator in front of it fails
    // here.
    EXPECT_EQ(static_cast<int>(InventoryManager::ItemRewardType::InventoryCount), 12);
    EXPECT_EQ(static_cast<int>(ItemManager::WadizProductType::Wadiz_LegendBlackSmithPackage), 8);
    EXPECT_EQ(record::enumName(ItemManager::WadizProductType::Wadiz_TavuManiaPackage), "Wadiz_TavuManiaPackage");
}

TEST(ItemKeys, EquipmentTypeDescriptorsCompareAndHashByValue) {
    using Weapon = WeaponManager::WeaponTypeData;
    // The first two are separate objects with the same three fields, and the third differs only in
    // its attribute. Comparing addresses would call all three different.
    const auto a = std::make_shared<Weapon>(Weapon::WeaponClassType::Bow, Weapon::WeaponType::Magic, Weapon::WeaponAttributeType::Snipe);
    const auto b = std::make_shared<Weapon>(Weapon::WeaponClassType::Bow, Weapon::WeaponType::Magic, Weapon::WeaponAttributeType::Snipe);
    const auto c = std::make_shared<Weapon>(Weapon::WeaponClassType::Bow, Weapon::WeaponType::Magic, Weapon::WeaponAttributeType::Will);
    EXPECT_TRUE(*a == *b);
    EXPECT_FALSE(*a == *c);
    // These are the hash and equality for shared pointer keys; both have to look through the
    // pointer, so a and b count as one key.
    record::KeyHash<std::shared_ptr<Weapon>> hash;
    record::KeyEqual<std::shared_ptr<Weapon>> equal;
    EXPECT_EQ(hash(a), hash(b));
    EXPECT_TRUE(equal(a, b));
    EXPECT_FALSE(equal(a, c));

    using Armor = ArmorManager::ArmorTypeData;
    using Accessory = AccessoryManager::AccessoryTypeData;
    // The extra brackets keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_TRUE((Armor{Armor::ArmorSlotType::Cape, Armor::ArmorType::Hero, Armor::ArmorAttributeType::Cure} ==
                 Armor{Armor::ArmorSlotType::Cape, Armor::ArmorType::Hero, Armor::ArmorAttributeType::Cure}));
    EXPECT_FALSE((Accessory{Accessory::AccessorySlotType::Ring, Accessory::AccessoryType::Gold, Accessory::AccessoryAttributeType::Dark} ==
                  Accessory{}));
    EXPECT_EQ(record::enumName(EquipmentAmplificationManager::EquipmentAmplicationGradeType::Legendary), "Legendary");
    // The type name spells out the enclosing types, joined by plus signs, so moving the enum to
    // another class changes it.
    EXPECT_EQ(record::EnumInfo<Weapon::WeaponClassType>::typeName, "WeaponManager+WeaponTypeData+WeaponClassType");
}

}  // namespace
