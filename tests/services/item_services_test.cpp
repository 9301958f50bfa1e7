/*
 * Checks the value semantics of item descriptors and the stack, index and mileage bookkeeping of
 * the inventory and shop services. The first group of tests puts descriptors into hashed
 * containers and compares them; the second calls static service functions on character records
 * built by a helper and reads counts and sizes back. Those services work on shared statics, so the
 * inventory tests begin with StaticReset::resetAll. The shop test runs on a headless scene because
 * a failed check reports through a dialog, which a recording subclass catches.
 */
#include <gtest/gtest.h>

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "core/record/record.h"
#include "data/data_manager.h"
#include "engine/core/static_reset.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/drop_item_manager.h"
#include "items/inventory_manager.h"
#include "items/item_manager.h"
#include "items/shop_manager.h"
#include "items/weapon_manager.h"
#include "support/headless_fixture.h"
#include "ui/framework/ui_window_dialog.h"

namespace {

using Weapon = WeaponManager::WeaponTypeData;
using Armor = ArmorManager::ArmorTypeData;
using Accessory = AccessoryManager::AccessoryTypeData;

// Each descriptor is a key by value: equal ones are one key, a change in any of the three fields
// is another key.
template <class T>
void expectValueKeys(const T& base, const std::vector<T>& others) {
    // The map is keyed by the plain value, so std::hash and operator== have to agree. The copy
    // written with 2 must land in the entry made with 1, which keeps the size at 1.
    std::unordered_map<T, int> byValue;
    byValue[base] = 1;
    byValue[T(base)] = 2;
    EXPECT_EQ(byValue.size(), 1u);
    EXPECT_EQ(std::hash<T>{}(base), std::hash<T>{}(T(base)));
    // Here the keys are shared pointers. Two separate allocations with equal contents must meet in
    // one entry, which works only if the map looks at the pointed-to values and not at the
    // addresses.
    record::OrderedMap<std::shared_ptr<T>, int> held;
    held[std::make_shared<T>(base)] = 1;
    held[std::make_shared<T>(base)] = 2;
    EXPECT_EQ(held.size(), 1u);
    // The others must differ from the base and from one another, because the sizes below count
    // them as separate keys: three others and the base make 4.
    for (const T& other : others) {
        EXPECT_FALSE(base == other);
        byValue[other] = 3;
        held[std::make_shared<T>(other)] = 3;
    }
    EXPECT_EQ(byValue.size(), others.size() + 1);
    EXPECT_EQ(held.size(), others.size() + 1);
}

TEST(ItemKeys, EquipmentDescriptorsKeyHashedMapsByTheirThreeFields) {
    // Each alternative changes exactly one field of the base. An equality that left a field out
    // would fold that variant into the base, and the sizes would come out one short.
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
    std::unordered_set<Weapon> kinds;
    // Three classes, four types and five attributes from -1 to 3 give 3 * 4 * 5 = 60 values. The
    // set drops duplicates, so a smaller size means that two different combinations compared
    // equal.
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
    struct Case {
        Drop a;
        Drop b;
        bool equal;
    };
    // The first row differs in amount alone, 10 against 250 gold, and must still be equal. The
    // second keeps the amount and changes the resource, and must not be.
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
        // Equal keys must hash alike or a hashed map would miss them. Unequal keys may collide, so
        // their hashes are left uncompared.
        if (c.equal) {
            EXPECT_EQ(std::hash<Drop>{}(c.a), std::hash<Drop>{}(c.b));
        }
    }
    // A drop built from an Etc item sets its slot to Etc by itself, takes an amount of 1 and
    // leaves the resource and consumable fields at None.
    const Drop booty(Etc::Booty_Seal);
    EXPECT_EQ(booty.inventorySlotType, Slot::Etc);
    EXPECT_EQ(booty.resourcesValue, 1.0);
    EXPECT_EQ(booty.gameResourcesType, Resource::None);
    EXPECT_EQ(booty.consumableType, Consumable::None);
    const auto held = std::make_shared<Drop>(booty);
    // The pointer form compares contents, so two allocations match. Null never matches here, not
    // even against another null, so a caller can't use it to find two absent drops equal.
    EXPECT_TRUE(Drop::equals(held, std::make_shared<Drop>(Etc::Booty_Seal)));
    EXPECT_FALSE(Drop::equals(held, nullptr));
    EXPECT_FALSE(Drop::equals(nullptr, nullptr));
}

TEST(ItemKeys, RewardAndPackageKindsHaveTheirBalanceNames) {
    // Name and number are pinned separately: an enumerator inserted before InventoryCount would
    // shift the 12 while the name still parsed.
    EXPECT_EQ(record::enumFromName<InventoryManager::ItemRewardType>("InventoryCount"),
              InventoryManager::ItemRewardType::InventoryCount);
    EXPECT_EQ(static_cast<int>(InventoryManager::ItemRewardType::InventoryCount), 12);
    EXPECT_EQ(static_cast<int>(ItemManager::WadizProductType::Wadiz_LegendBlackSmithPackage), 8);
    EXPECT_EQ(record::enumName(ItemManager::WadizProductType::Wadiz_TavuManiaPackage), "Wadiz_TavuManiaPackage");
}

}  // namespace

namespace {

using Consumable = InventoryManager::InventoryConsumableItemType;

// A character record holding the given consumable stacks.
std::shared_ptr<DataManager::CharacterData> holding(std::vector<std::pair<Consumable, int>> stacks) {
    // The list pointer is used without a check, so this relies on a new record already owning its
    // consumable list. Pushing straight into it bypasses the place limit of obtainConsumableItem.
    auto record = std::make_shared<DataManager::CharacterData>();
    for (const auto& [type, count] : stacks)
        record->consumableInventoryData->push_back(std::make_shared<DataManager::ConsumableInventoryData>(type, count));
    return record;
}

TEST(InventoryServices, ConsumingLowersTheStackAndRemovesItAtZeroOrBelow) {
    engine::StaticReset::resetAll();
    struct Case {
        std::string name;
        std::vector<std::pair<Consumable, int>> stacks;
        int consume;
        int countAfter;
        std::size_t stacksAfter;
    };
    // Asking for more than is held is not refused: 3 taken from a stack of 1 removes the stack,
    // and the count reads 0, not -2. When just potions are held, their stack stays, hence 0
    // scrolls but 1 stack.
    for (const Case& c : {
             Case{"some left", {{Consumable::TownScroll, 5}}, 2, 3, 1},
             Case{"exactly used up", {{Consumable::TownScroll, 2}}, 2, 0, 0},
             Case{"more than held", {{Consumable::TownScroll, 1}}, 3, 0, 0},
             Case{"no stack of that type", {{Consumable::StarterHPPotion, 4}}, 1, 0, 1},
             Case{"nothing held", {}, 1, 0, 0},
         }) {
        SCOPED_TRACE(c.name);
        const auto record = holding(c.stacks);
        InventoryManager::consumeConsumableItem(*record, Consumable::TownScroll, c.consume, false);
        EXPECT_EQ(InventoryManager::getConsumableItemCount(*record, Consumable::TownScroll), c.countAfter);
        EXPECT_EQ(record->consumableInventoryData->size(), c.stacksAfter);
    }
    // A record without a consumable list is accepted by both functions; its count is 0.
    DataManager::CharacterData bare;
    bare.consumableInventoryData = nullptr;
    InventoryManager::consumeConsumableItem(bare, Consumable::TownScroll, 1, false);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(bare, Consumable::TownScroll), 0);
}

TEST(InventoryServices, ItemIndexesComeFromTheAccountCounter) {
    engine::StaticReset::resetAll();
    // The counter holds the next index to hand out. The first item gets 41, the second 42, and the
    // counter is left at 43.
    DataManager::currentGameData->currentInventoryItemIdex = 41;
    DataManager::ConsumableInventoryData first(Consumable::StarterHPPotion, 1);
    DataManager::ConsumableInventoryData second(Consumable::StarterMPPotion, 1);
    InventoryManager::setItemIndex(first, false);
    InventoryManager::setItemIndex(second, false);
    EXPECT_EQ(first.itemIndex, 41);
    EXPECT_EQ(second.itemIndex, 42);
    EXPECT_EQ(DataManager::currentGameData->currentInventoryItemIdex, 43);
    // Resets again so that the advanced counter does not carry over into later tests of the same
    // process.
    engine::StaticReset::resetAll();
}

TEST(InventoryServices, ObtainingAddsToTheStackOrMakesOneWithinThePlaceLimit) {
    engine::StaticReset::resetAll();
    DataManager::RandomData random;
    const auto record = holding({{Consumable::TownScroll, 1}});
    EXPECT_TRUE(InventoryManager::obtainConsumableItem(*record, Consumable::TownScroll, 4, false, false, random));
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*record, Consumable::TownScroll), 5);
    // The scrolls already take one place, so a limit of 1 leaves no room for a new stack.
    record->inventorySlotCount = 1;
    // The fifth argument decides what a full inventory does: with false the new stack is refused
    // and the call returns false, with true it is made despite the limit. The final count of 2
    // shows that the refused call added nothing, as it would otherwise be 3.
    EXPECT_FALSE(InventoryManager::obtainConsumableItem(*record, Consumable::Pizza, 1, false, false, random));
    EXPECT_TRUE(InventoryManager::obtainConsumableItem(*record, Consumable::Pizza, 2, false, true, random));
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*record, Consumable::Pizza), 2);
    engine::StaticReset::resetAll();
}

// A dialog that records the simple notices it is asked to show.
class RecordingNoticeDialog : public UIWindowDialog {
    VELOR_CLASS(RecordingNoticeDialog)
public:
    // The base is not called, so nothing opens and isOpen keeps its value. The same dialog can
    // thus take the notices of several rows.
    void openSimpleDialogUI(const std::string& i18NTitleName, bool isI18NDialog) override {
        notices.push_back(i18NTitleName);
        untranslated = !isI18NDialog;
    }
    std::vector<std::string> notices;
    // Follows the latest notice and is not cleared together with the list, so it means something
    // only after a notice was recorded.
    bool untranslated = false;
};

class ShopServicesTest : public test::HeadlessTest {};

TEST_F(ShopServicesTest, MileageMustAddUpToItsTotal) {
    auto& dialog = scene().createObject("Dialog").addComponent<RecordingNoticeDialog>();
    // A closed dialog in the instance list can be taken up for the next notice, which is how the
    // mileage check reaches this recorder.
    dialog.isOpen = false;
    UIWindowDialog::dialogInstances().emplace_back(&dialog);
    struct Case {
        int used;
        int left;
        int total;
        bool truly;
    };
    // 300 used plus 200 left equals the total of 500 and passes; 201 left makes 501 and fails by a
    // single point. An account of zeros is consistent.
    for (const Case& c : {Case{0, 0, 0, true}, Case{300, 200, 500, true}, Case{300, 201, 500, false}, Case{0, 500, 400, false}}) {
        SCOPED_TRACE(std::to_string(c.used) + "+" + std::to_string(c.left) + "/" + std::to_string(c.total));
        // Without this the fourth row would find two notices, its own and that of the third.
        dialog.notices.clear();
        DataManager::currentGameData->usedMileage = c.used;
        DataManager::currentGameData->mileage = c.left;
        DataManager::currentGameData->totalMileage = c.total;
        EXPECT_EQ(ShopManager::isTrulyData(), c.truly);
        EXPECT_EQ(dialog.notices, c.truly ? std::vector<std::string>{} : std::vector<std::string>{"[ERROR Code]\n665"});
        if (!c.truly) {
            EXPECT_TRUE(dialog.untranslated);
        }
    }
}

}  // namespace
