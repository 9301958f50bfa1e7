// The equipment families with the scene's managers: names, icons, the notices of obtaining and of a
// wrong weapon, pieces worn only from the character's own lists, and the chest stream's attributes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/i18n_manager.h"
#include "core/nrbf/registry.h"
#include "core/nrbf/serializer.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/weapon_manager.h"
#include "support/inventory_fixture.h"
#include "support/stand_in_call_log_fixture.h"

namespace {

using Job = CharacterManagerTypes::CharacterType;
using Grade = InventoryManagerTypes::Grade;
using WeaponKind = WeaponManager::WeaponTypeData;
using ArmorKind = ArmorManager::ArmorTypeData;
using AccessoryKind = AccessoryManager::AccessoryTypeData;
using Character = DataManager::CharacterData;
using Ring = AccessoryKind::AccessorySlotType;

// Fixes everything but class and index; the icon and name tests build their own kinds where type
// or attribute matters.
std::shared_ptr<DataManager::WeaponInventoryData> weapon(std::int64_t index, WeaponKind::WeaponClassType weaponClass) {
    auto piece = std::make_shared<DataManager::WeaponInventoryData>(weaponClass, WeaponKind::WeaponType::Ice, WeaponKind::WeaponAttributeType::Will,
                                                                    Grade::C);
    piece->itemIndex = index;
    return piece;
}

// Neither type, attribute nor grade matters to the tests that use this piece; they go by slot and
// index.
std::shared_ptr<DataManager::ArmorInventoryData> armor(std::int64_t index, ArmorKind::ArmorSlotType slot) {
    auto piece = std::make_shared<DataManager::ArmorInventoryData>(slot, ArmorKind::ArmorType::Hero, ArmorKind::ArmorAttributeType::Spell, Grade::B);
    piece->itemIndex = index;
    return piece;
}

// The fixed Clover and Magic are relied on below: the inventory's name for such a ring is expected
// to be "Clover Ring : Magic" and its icon "AccessoryIcon_Ring_Clover".
std::shared_ptr<DataManager::AccessoryInventoryData> accessory(std::int64_t index, Ring slot) {
    auto piece = std::make_shared<DataManager::AccessoryInventoryData>(slot, AccessoryKind::AccessoryType::Clover,
                                                                       AccessoryKind::AccessoryAttributeType::Magic, Grade::A);
    piece->itemIndex = index;
    return piece;
}

// Puts the three equipment managers into the inventory fixture's scene. Tests that need icon
// lists, the HUD or the dialog derive from it, while those that work on records alone use plain
// TEST.
class EquipmentScene : public test::InventoryTest {
protected:
    // The base set-up has to run first, because it provides the scene in which "Managers" is
    // looked up.
    void SetUp() override {
        InventoryTest::SetUp();
        engine::GameObject& managers = *scene().find("Managers");
        weapons = &managers.addComponent<WeaponManager>();
        armors = &managers.addComponent<ArmorManager>();
        accessories = &managers.addComponent<AccessoryManager>();
    }

    // Plain pointers to components that belong to the "Managers" object; the fixture never deletes
    // them. They serve to reach the icon lists, which the static lookups then read.
    WeaponManager* weapons = nullptr;
    ArmorManager* armors = nullptr;
    AccessoryManager* accessories = nullptr;
};

// A full name is the piece's own text, " : " and the attribute's text. Some rows build the
// expectation from keys and others spell out the English, which pins the wording too: the Snipe
// attribute, for example, is shown as "Sniping".
TEST_F(EquipmentScene, NamesAreTheTextsOfTheirKeys) {
    struct Case {
        std::string name;
        std::string got;
        std::string expected;
    };
    const auto text = [](const std::string& key) { return I18NManager::Get(key); };
    // The families compose differently. Armour has one key for each type and slot, such as
    // ARMOR_NAME_DEMON_HELMET, whereas a weapon's type text is a pattern into which the class text
    // is formatted. None values have texts of their own under key 0, so they must not be treated
    // as errors.
    const Case cases[] = {
        {"armour name", ArmorManager::getArmorName({ArmorKind::ArmorSlotType::Helmet, ArmorKind::ArmorType::Demon, ArmorKind::ArmorAttributeType::Cure}),
         text("ARMOR_NAME_DEMON_HELMET") + " : " + text("ARMOR_ATTRIBUTE_2")},
        {"armour name in English", ArmorManager::getArmorName({ArmorKind::ArmorSlotType::Helmet, ArmorKind::ArmorType::Demon,
                                                              ArmorKind::ArmorAttributeType::Cure}),
         "Demon Helmet : Cure"},
        {"weapon name", WeaponManager::getWeaponName({WeaponKind::WeaponClassType::Bow, WeaponKind::WeaponType::Magic, WeaponKind::WeaponAttributeType::Snipe}),
         "Magic Bow : Sniping"},
        {"weapon name from its keys",
         WeaponManager::getWeaponName({WeaponKind::WeaponClassType::Sword, WeaponKind::WeaponType::Legend, WeaponKind::WeaponAttributeType::Will}),
         Util::Format(text("WEAPON_TYPE_4"), text("WEAPON_CLASS_1")) + " : " + text("WEAPON_ATTRIBUTE_1")},
        {"accessory name", AccessoryManager::getAccessoryName({Ring::Earring, AccessoryKind::AccessoryType::CherryBlossom,
                                                               AccessoryKind::AccessoryAttributeType::Exploration}),
         "Cherry Blossom Earring : Exploration"},
        {"armour slot", ArmorManager::getArmorTypeNameText(ArmorKind::ArmorSlotType::Boots), text("ARMOR_CLASS_4")},
        {"accessory slot", AccessoryManager::getAccessoryTypeNameText(Ring::Necklace), text("ACCESSORY_CLASS_1")},
        {"a None attribute is key 0", WeaponManager::getWeaponAttributeName(WeaponKind::WeaponAttributeType::None), text("WEAPON_ATTRIBUTE_0")},
        {"a None slot is key 0", ArmorManager::getArmorTypeNameText(ArmorKind::ArmorSlotType::None), text("ARMOR_CLASS_0")},
        {"a None accessory attribute is key 0", AccessoryManager::getAccessoryAttributeName(AccessoryKind::AccessoryAttributeType::None),
         text("ACCESSORY_ATTRIBUTE_0")},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
    // Goes through the inventory's general entry point, which has to recognise the accessory and
    // give the same form of name.
    EXPECT_EQ(InventoryManager::getInventoryItemName(accessory(1, Ring::Ring)), "Clover Ring : Magic") << "the inventory names pieces so";
}

// An icon lookup walks the manager's list and matches the whole kind. The test moves from an empty
// list through the default one to lists it edits by hand, so the order of its blocks matters.
TEST_F(EquipmentScene, AnIconIsTheLastEntryOfItsKindOrNone) {
    const WeaponKind sword{WeaponKind::WeaponClassType::Sword, WeaponKind::WeaponType::Ice, WeaponKind::WeaponAttributeType::Will};
    EXPECT_EQ(WeaponManager::getWeaponIcon(sword), nullptr) << "an empty list";
    std::string error;
    // The atlas must be loaded before the default lists are filled, as their entries take their
    // sprites from it. The assertion stops the test here, since the checks below would otherwise
    // fail one after another for the same cause.
    ASSERT_TRUE(engine::SpriteAtlas::loadResource(error)) << error;
    weapons->setDefaultSprites();
    armors->setDefaultSprites();
    accessories->setDefaultSprites();
    // One entry for each combination, None left out: 3 classes, 4 types and 4 attributes give 48
    // weapons, 4 slots, 5 types and 4 attributes give 80 armours, and 3 slots, 5 types and 4
    // attributes give 60 accessories. Adding an enum value changes these products.
    EXPECT_EQ(weapons->weaponIconList.size(), 3u * 4u * 4u);
    EXPECT_EQ(armors->armorIconList.size(), 4u * 5u * 4u);
    EXPECT_EQ(accessories->accessoryIconList.size(), 3u * 5u * 4u);
    for (const auto& entry : weapons->weaponIconList) EXPECT_NE(entry.icon, nullptr) << "every kind has its atlas row";
    for (const auto& entry : armors->armorIconList) EXPECT_NE(entry.icon, nullptr);
    for (const auto& entry : accessories->accessoryIconList) EXPECT_NE(entry.icon, nullptr);
    // The sprite name carries class and type but no attribute, although the list has a separate
    // entry for each attribute.
    EXPECT_EQ(WeaponManager::getWeaponIcon(sword), engine::Sprites::find("WeaponIcon_Sword_Ice"));
    EXPECT_EQ(ArmorManager::getArmorIcon({ArmorKind::ArmorSlotType::Cape, ArmorKind::ArmorType::King, ArmorKind::ArmorAttributeType::Counter}),
              engine::Sprites::find("ArmorIcon_Cape_King"));
    EXPECT_EQ(InventoryManager::getInventoryIcon(accessory(1, Ring::Ring)), engine::Sprites::find("AccessoryIcon_Ring_Clover"));

    // A bow's sprite is deliberately attached to the sword's kind, so the result shows which of
    // the two entries was used.
    const auto other = engine::Sprites::find("WeaponIcon_Bow_Magic");
    // Appending is enough to override a default icon: the new entry stands behind the default for
    // the same kind, and the later one wins. It also shows that the lookup reads the list as it is
    // now, with no earlier answer kept.
    weapons->weaponIconList.push_back({sword, other});
    EXPECT_EQ(WeaponManager::getWeaponIcon(sword), other) << "the last of two entries";
    weapons->weaponIconList = {{sword, other}};
    // The remaining entry has the same class and type but the Will attribute, so asking for Snipe
    // finds nothing. There is no fallback to a near match.
    EXPECT_EQ(WeaponManager::getWeaponIcon({WeaponKind::WeaponClassType::Sword, WeaponKind::WeaponType::Ice, WeaponKind::WeaponAttributeType::Snipe}),
              nullptr)
        << "no entry of the kind";
    // A default-constructed kind matches no entry and gives a null icon.
    EXPECT_EQ(WeaponManager::getWeaponIcon(WeaponKind{}), nullptr);
    // The same cape had an icon above, so the null now comes from the emptied list alone.
    armors->armorIconList.clear();
    EXPECT_EQ(ArmorManager::getArmorIcon({ArmorKind::ArmorSlotType::Cape, ArmorKind::ArmorType::King, ArmorKind::ArmorAttributeType::Counter}), nullptr);
}

// Equality, inequality and the hash must agree with compare, or a kind used as a key in a hashed
// container could be stored and not found again.
TEST(EquipmentKinds, CompareIsTheRuleOfEqualityAndOfTheHash) {
    const WeaponKind base{WeaponKind::WeaponClassType::Bow, WeaponKind::WeaponType::Magic, WeaponKind::WeaponAttributeType::Snipe};
    // The first entry is an equal copy and each of the others changes a single field, so a field
    // left out of the comparison shows up as one false match.
    const WeaponKind variants[] = {base,
                                   {WeaponKind::WeaponClassType::Ord, WeaponKind::WeaponType::Magic, WeaponKind::WeaponAttributeType::Snipe},
                                   {WeaponKind::WeaponClassType::Bow, WeaponKind::WeaponType::Ice, WeaponKind::WeaponAttributeType::Snipe},
                                   {WeaponKind::WeaponClassType::Bow, WeaponKind::WeaponType::Magic, WeaponKind::WeaponAttributeType::Will}};
    for (const WeaponKind& v : variants) {
        const bool same = WeaponKind::compare(base, v);
        // Identifies the equal entry by its address, which works because the loop takes each
        // variant by reference; with a copy the addresses would never match.
        EXPECT_EQ(same, &v == &variants[0]);
        EXPECT_EQ(base == v, same);
        EXPECT_EQ(base != v, !same);
        // Only equal kinds are required to share a hash. Different ones may collide, so their
        // hashes are not compared.
        if (same) {
            EXPECT_EQ(std::hash<WeaponKind>{}(base), std::hash<WeaponKind>{}(v));
        }
    }
    const ArmorKind cape{ArmorKind::ArmorSlotType::Cape, ArmorKind::ArmorType::Hero, ArmorKind::ArmorAttributeType::Cure};
    EXPECT_TRUE(ArmorKind::compare(cape, cape));
    EXPECT_TRUE(cape != ArmorKind{});
    const AccessoryKind ring{Ring::Ring, AccessoryKind::AccessoryType::Gold, AccessoryKind::AccessoryAttributeType::Dark};
    // Differs in the slot alone, with type and attribute equal.
    EXPECT_FALSE(AccessoryKind::compare(ring, {Ring::Earring, AccessoryKind::AccessoryType::Gold, AccessoryKind::AccessoryAttributeType::Dark}));
    EXPECT_TRUE(ring == AccessoryKind(Ring::Ring, AccessoryKind::AccessoryType::Gold, AccessoryKind::AccessoryAttributeType::Dark));
}

// Runs five situations for each of the three families, since all must notify alike. A taken piece
// counts for the daily quest whoever the character is; the effect and the dot refresh are for the
// own character. A refusal shows the red line for both, but the achievement counts for the own
// character alone.
TEST_F(EquipmentScene, ObtainingNotifiesOwnCharactersAndRefusesAnyWithTheRedLine) {
    struct Case {
        std::string name;
        bool isMine;
        // Free places out of 3. A negative number means that the inventory holds more than its
        // limit.
        int freeSlots;
        bool ignoreInventoryCount;
        bool obtained;
        // The expected manager and window calls, in the order they are made.
        std::vector<std::string> calls;
        bool redLine;
        std::vector<bool> dots;
    };
    const std::vector<Case> cases = {
        {"own, room", true, 1, false, true,
         {"DailyQuestManager::increaseQuestValue(Velor, ObtainEquipment, 1.000000)", "UIWindowIngame::playObtainEquipmentEffect(5)"}, false, {true}},
        {"simulated, room", false, 1, false, true, {"DailyQuestManager::increaseQuestValue(Velor, ObtainEquipment, 1.000000)"}, false, {}},
        {"own, full", true, 0, false, false, {"AchievementManager::increaseAchievementValue(InventoryFull, 1.000000)"}, true, {}},
        {"simulated, full", false, 0, false, false, {}, true, {}},
        {"own, over the count with the limit ignored", true, -3, true, true,
         {"DailyQuestManager::increaseQuestValue(Velor, ObtainEquipment, 1.000000)", "UIWindowIngame::playObtainEquipmentEffect(5)"}, false, {true}},
    };
    using Obtain = std::function<bool(Character&, bool)>;
    // Each call builds a new piece, so no object ends up in the inventory twice. All use index 5,
    // the number expected in playObtainEquipmentEffect(5), although the three builders give
    // different grades.
    const std::vector<std::pair<std::string, Obtain>> families = {
        {"weapon", [](Character& c, bool ignore) { return WeaponManager::obtainWeapon(c, weapon(5, WeaponKind::WeaponClassType::Sword), ignore); }},
        {"armour", [](Character& c, bool ignore) { return ArmorManager::obtainArmor(c, armor(5, ArmorKind::ArmorSlotType::Cape), ignore); }},
        {"accessory", [](Character& c, bool ignore) { return AccessoryManager::obtainAccessory(c, accessory(5, Ring::Ring), ignore); }},
    };
    for (const auto& [family, obtain] : families) {
        for (const Case& c : cases) {
            SCOPED_TRACE(family + ", " + c.name);
            // The same character serves all fifteen runs, so what earlier runs put in has to go
            // before the inventory is filled to an exact count.
            me->weaponInventoryData->clear();
            me->armorInventoryData->clear();
            me->accessoryInventoryData->clear();
            me->etcInventoryData->clear();
            me->isMine = c.isMine;
            me->inventorySlotCount = 3;
            // For one free place this fills to 2 of 3, for none to 3 of 3. For -3 it fills to 6,
            // and the limit then drops to 0, so the piece can be taken only because the limit is
            // ignored.
            fillTo(*me, 3 - c.freeSlots);
            me->inventorySlotCount = c.freeSlots < 0 ? 0 : 3;
            // The HUD also outlives a run, and its records are emptied after the filling so that
            // they show just the obtain call below.
            hud->dotRefreshes.clear();
            hud->gainTexts.clear();
            // Created after the preparation and immediately before the call under test, to keep
            // the log to that call's own entries.
            test::StandInCallLogFixture log;
            EXPECT_EQ(obtain(*me, c.ignoreInventoryCount), c.obtained);
            EXPECT_EQ(log.calls(), c.calls);
            EXPECT_EQ(hud->gainTexts, c.redLine ? std::vector<std::string>{noRoomLine()} : std::vector<std::string>{});
            EXPECT_EQ(hud->dotRefreshes, c.dots);
            // Confirms the result against the inventory itself: one free place gives 2 + 1 = 3, a
            // full one stays at 3, and the ignored limit gives 6 + 1 = 7.
            EXPECT_EQ(InventoryManager::getTotalInventoryCount(*me), 3 - c.freeSlots + (c.obtained ? 1 : 0));
        }
    }
    // A null piece is refused even with the limit ignored, so the flag lifts the place check and
    // nothing else.
    EXPECT_FALSE(WeaponManager::obtainWeapon(*me, nullptr, true)) << "no piece";
}

// The refusal is the same for both characters and the bow stays worn; isMine decides only whether
// the dialog is told.
TEST_F(EquipmentScene, AWeaponOfAnotherClassGivesTheOwnCharacterTheNotice) {
    for (const bool isMine : {true, false}) {
        SCOPED_TRACE(isMine ? "own archer" : "simulated archer");
        Character archer(Job::Archer, "Ash");
        archer.isMine = isMine;
        const auto bow = weapon(1, WeaponKind::WeaponClassType::Bow);
        const auto sword = weapon(2, WeaponKind::WeaponClassType::Sword);
        archer.weaponInventoryData->push_back(bow);
        archer.weaponInventoryData->push_back(sword);
        WeaponManager::equipWeapon(archer, bow);
        // Cleared after the bow went on, so the keys checked below can come only from the attempt
        // with the sword.
        dialog->keys.clear();
        WeaponManager::equipWeapon(archer, sword);
        EXPECT_EQ(archer.equippedWeaponDataIndex, 1);
        EXPECT_TRUE(bow->isEquipped);
        EXPECT_FALSE(sword->isEquipped);
        EXPECT_EQ(dialog->keys, isMine ? std::vector<std::string>{"CANNOT_EQUIP_WEAPON"} : std::vector<std::string>{});
    }
}

// Wearing requires the piece to be in the character's own list at that moment. Two ways of
// breaking this are tried for each family: a piece that another record holds, and a piece that was
// once held but has been removed.
TEST(EquipmentWearing, APieceNotInTheCharactersOwnListChangesNothing) {
    struct Family {
        std::string name;
        std::function<void(Character&)> hold;                       // puts the held piece in and wears it
        std::function<void(Character&, bool removed)> wearStranger;  // another record's piece, or the held one removed
        // Reads all slots the family could have changed: one for the weapon and the cape, both for
        // rings, so a ring landing in the wrong slot is noticed too.
        std::function<std::vector<std::int64_t>(const Character&)> slots;
        std::function<bool()> strangerWorn;
    };
    // The held pieces have index 1 and the strangers index 2, so a slot's value tells which piece
    // is in it. The lambdas below capture these locals by reference and are called only within
    // this test.
    const auto heldSword = weapon(1, WeaponKind::WeaponClassType::Sword);
    const auto otherSword = weapon(2, WeaponKind::WeaponClassType::Sword);
    const auto heldCape = armor(1, ArmorKind::ArmorSlotType::Cape);
    const auto otherCape = armor(2, ArmorKind::ArmorSlotType::Cape);
    const auto heldRing = accessory(1, Ring::Ring);
    const auto otherRing = accessory(2, Ring::Ring);
    const Family families[] = {
        {"weapon", [&](Character& c) { c.weaponInventoryData->push_back(heldSword); WeaponManager::equipWeapon(c, heldSword); },
         [&](Character& c, bool removed) {
             if (removed) {
                 // Takes the sword off first, so the slot is at -1 before the list is emptied; any
                 // other value afterwards must come from the last call.
                 WeaponManager::equipWeapon(c, nullptr);
                 c.weaponInventoryData->clear();
                 WeaponManager::equipWeapon(c, heldSword);
             } else {
                 WeaponManager::equipWeapon(c, otherSword);
             }
         },
         [](const Character& c) { return std::vector<std::int64_t>{c.equippedWeaponDataIndex}; }, [&] { return otherSword->isEquipped; }},
        {"armour", [&](Character& c) { c.armorInventoryData->push_back(heldCape); ArmorManager::equipArmor(c, ArmorKind::ArmorSlotType::Cape, heldCape); },
         [&](Character& c, bool removed) {
             if (removed) {
                 ArmorManager::equipArmor(c, ArmorKind::ArmorSlotType::Cape, nullptr);
                 c.armorInventoryData->clear();
                 ArmorManager::equipArmor(c, ArmorKind::ArmorSlotType::Cape, heldCape);
             } else {
                 ArmorManager::equipArmor(c, ArmorKind::ArmorSlotType::Cape, otherCape);
             }
         },
         [](const Character& c) { return std::vector<std::int64_t>{c.equippedCapeDataIndex}; }, [&] { return otherCape->isEquipped; }},
        {"accessory", [&](Character& c) { c.accessoryInventoryData->push_back(heldRing); AccessoryManager::equipAccessory(c, Ring::Ring, heldRing, 1); },
         [&](Character& c, bool removed) {
             if (removed) {
                 AccessoryManager::equipAccessory(c, Ring::Ring, nullptr, 1);
                 c.accessoryInventoryData->clear();
                 // Offers the removed ring to slot 2 rather than its former slot 1; since both
                 // slots are read, wearing it in either would be seen.
                 AccessoryManager::equipAccessory(c, Ring::Ring, heldRing, 2);
             } else {
                 // Slot 2 is free here, so a full slot cannot be the reason for the refusal.
                 AccessoryManager::equipAccessory(c, Ring::Ring, otherRing, 2);
             }
         },
         [](const Character& c) { return std::vector<std::int64_t>{c.equippedRingData1Index, c.equippedRingData2Index}; },
         [&] { return otherRing->isEquipped; }},
    };
    for (const Family& f : families) {
        for (const bool removed : {false, true}) {
            SCOPED_TRACE(f.name + (removed ? ", removed from the list" : ", another record's"));
            // Both are warriors, so the swords fit their job and the missing list entry is the one
            // thing that can stop them.
            Character record(Job::Warrior, "Velor");
            Character other(Job::Warrior, "Kai");
            // The strangers really belong to a record, which shows that being in some character's
            // list is not enough.
            other.weaponInventoryData->push_back(otherSword);
            other.armorInventoryData->push_back(otherCape);
            other.accessoryInventoryData->push_back(otherRing);
            f.hold(record);
            const auto before = f.slots(record);
            f.wearStranger(record, removed);
            if (removed) {
                // The expectation takes its length from the earlier snapshot: {-1} for a weapon or
                // cape, {-1, -1} for rings, where the snapshot was {1, -1}.
                EXPECT_EQ(f.slots(record), std::vector<std::int64_t>(before.size(), -1)) << "taken off before removal, not worn again";
            } else {
                EXPECT_EQ(f.slots(record), before);
                // The refused piece must not be marked either, as its flag would then claim it is
                // worn while no slot holds its index.
                EXPECT_FALSE(f.strangerWorn());
            }
        }
    }
}

// Covers targets given by the caller, including moves of a ring that is already worn. A ring must
// never stand in both slots, so putting it into one clears the other.
TEST(EquipmentWearing, RingsGoToTheGivenSlotAndLeaveTheOther) {
    Character record;
    const auto first = accessory(1, Ring::Ring);
    const auto second = accessory(2, Ring::Ring);
    for (const auto& piece : {first, second}) record.accessoryInventoryData->push_back(piece);
    struct Step {
        std::string name;
        std::shared_ptr<DataManager::AccessoryInventoryData> piece;
        int targetSlotIndex;
        std::int64_t slot1;
        std::int64_t slot2;
    };
    // All steps are built before the first one runs. The last step's target is therefore read
    // while the first ring is still unworn and is 0, which names no ring slot; together with a
    // null piece it must take nothing off. In the third step the second ring leaves slot 2 for
    // slot 1 and pushes the first ring out, so the slots read 2 and -1.
    for (const Step& s : {
             Step{"a ring in slot 1", first, -1, 1, -1},
             Step{"an explicit slot 2 keeps slot 1", second, 2, 1, 2},
             Step{"both full: the next goes to slot 1", second, -1, 2, -1},
             Step{"slot 1's ring worn with index 2 moves there", second, 2, -1, 2},
             Step{"taking off an unworn ring changes nothing", nullptr, AccessoryManager::getAccessoryEquippedIndex(record, *first), -1, 2},
         }) {
        SCOPED_TRACE(s.name);
        AccessoryManager::equipAccessory(record, Ring::Ring, s.piece, s.targetSlotIndex);
        EXPECT_EQ(record.equippedRingData1Index, s.slot1);
        EXPECT_EQ(record.equippedRingData2Index, s.slot2);
        // The expected flag is derived from the slots: a ring is worn exactly when one of them
        // holds its index.
        EXPECT_EQ(first->isEquipped, s.slot1 == 1 || s.slot2 == 1);
        EXPECT_EQ(second->isEquipped, s.slot1 == 2 || s.slot2 == 2);
    }
}

// A chest carries its own random stream for attributes, so saving and loading must not change what
// it will give next. The test saves in the middle of the stream and compares the continuation of
// the original with that of the copy read back.
TEST(EquipmentAttributes, AChestsAttributesRepeatAfterItsStackIsSavedAndRead) {
    // One draw for each family, all advancing the same chest's stream; the results become ints so
    // that a single list can hold them.
    const std::function<int(DataManager::ConsumableInventoryData&)> draws[] = {
        [](DataManager::ConsumableInventoryData& chest) { return static_cast<int>(WeaponManager::getRandomAttribute(chest)); },
        [](DataManager::ConsumableInventoryData& chest) { return static_cast<int>(ArmorManager::getRandomAttribute(chest)); },
        [](DataManager::ConsumableInventoryData& chest) { return static_cast<int>(AccessoryManager::getRandomAttribute(chest)); },
    };
    // The record types have to be registered before the chest can be written and read through this
    // registry.
    DataManager::registerSaveRecords(nrbf::Registry::game());
    auto chest = std::make_shared<DataManager::ConsumableInventoryData>(InventoryManagerTypes::InventoryConsumableItemType::WeaponChest_C, 3);
    // A fixed seed makes the drawn values the same on every run.
    chest->lotteryRandomForAttribute = DataManager::RandomData(41);
    // Moves the stream on by five draws before saving. A save that kept only the seed would
    // restart from the beginning and not continue from here.
    for (int i = 0; i < 5; ++i) draws[i % 3](*chest);
    // Has to come before the next thirty draws, because the copy must start from the very point at
    // which the original goes on.
    const std::vector<std::uint8_t> saved = nrbf::write(chest, nrbf::Registry::game());
    std::vector<int> first;
    for (int i = 0; i < 30; ++i) first.push_back(draws[i % 3](*chest));
    auto again = nrbf::read<DataManager::ConsumableInventoryData>(saved, nrbf::Registry::game());
    // Stops on a failed read, since the loop below dereferences the result.
    ASSERT_TRUE(again) << again.error().message();
    std::vector<int> second;
    // Repeats the same order of families from i = 0, so each position compares the same kind of
    // draw.
    for (int i = 0; i < 30; ++i) second.push_back(draws[i % 3](**again));
    EXPECT_EQ(first, second);
    for (const int attribute : first) {
        EXPECT_GE(attribute, 0);
        EXPECT_LT(attribute, 4);
    }
    // A stream that gave one constant value would pass the comparison above without proving
    // anything, so at least one draw has to differ from the first.
    EXPECT_NE(std::vector<int>(first.size(), first[0]), first) << "the stream varies";
}

}  // namespace
