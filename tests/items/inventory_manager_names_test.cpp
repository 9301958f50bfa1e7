/*
 * Checks the item kinds of the inventory and what is shown for them: names, descriptions, icons
 * and tab icons. The tables at the top write out the expected names and values by hand, and
 * expectMembers compares them with the enums in both directions. The later tests use those values,
 * since a text key is the value plus one and an icon's place in its list is the value itself. They
 * change shared state such as the potion rows, the skins and the icon lists, so their steps depend
 * on their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "characters/character_skin_manager.h"
#include "core/cached_manager.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "data/stat_manager.h"
#include "engine/render/sprite_atlas.h"
#include "items/inventory_manager.h"
#include "items/potion_manager.h"
#include "monsters/monster_manager_types.h"
#include "support/inventory_fixture.h"

namespace {

using Consumable = InventoryManager::InventoryConsumableItemType;
using Etc = InventoryManager::InventoryEtcItemType;
using Slot = InventoryManager::InventorySlotType;
using Grade = InventoryManager::Grade;

// The 55 monster kinds in their order; pet stones, booty and soul stones follow it.
const std::vector<std::string> kMonsters = {
    "Mushroom", "PoisonMushroom", "LeafSlime", "WaterSlime", "Grasshopper", "WingedGrasshopper", "BeetleLarva",
    "RhinocerosBeetleLarva", "Beetle", "RhinocerosBeetle", "KingMushroom", "PrimitiveMan_StoneAxe", "PrimitiveMan_BronzeKnife",
    "PrimitiveMan_SteelSpear", "BabyMammoth", "MotherMammoth", "Dolmen", "SteelDolmen", "FireSpirit", "WaterSpirit", "StrawBug",
    "SteelMammoth", "Camel", "WaterCamel", "Cactus", "AggressiveCactus", "Scorpion", "PoisonScorpion", "Armadillo",
    "SteelArmadillo", "DesertFox", "Hedgehog", "KingScorpion", "Crab", "CoconutCrab", "HermitCrab", "Turtle", "Clam", "FanMussel",
    "Starfish", "HurtSeagull", "Seal", "CircusSeal", "KingHermitCrab", "AggressiveMushroom", "MuscleMushroom", "AggressiveSlime",
    "WingSlime", "TinkerBell", "DarkTinkerBell", "SpiritOfTree", "SpiritOfFlower", "Ginseng", "WildGinseng", "KingSlime"};

// One run of the kind lists: its first value and its members (a prefix before each monster kind
// stands for 55 members).
struct Run {
    // Written out by hand instead of being counted, so that table can notice a member that was
    // added to or lost from an earlier run.
    int first;
    std::vector<std::string> members;
};

// The order of the endings is kept, because a member's place in its run gives its value.
std::vector<std::string> withEndings(const std::string& prefix, const std::vector<std::string>& endings) {
    std::vector<std::string> out;
    for (const auto& ending : endings) out.push_back(prefix + ending);
    return out;
}

// All comes first, so in the weapon run that starts at 6, WeaponChest_All is 6, WeaponChest_C is 7
// and WeaponChest_SR is 12.
const std::vector<std::string> kChestEndings = {"All", "C", "B", "A", "S", "R", "SR"};

// Built at program start from kMonsters and kChestEndings. Those must stay defined above it, since
// globals of one source file are initialised from top to bottom. A run's first value is the
// previous one plus its size: 34 and 55 pet stones lead to 89.
const std::vector<Run> kConsumableRuns = {
    {0, {"StarterHPPotion", "StarterMPPotion", "JuniorHPPotion", "JuniorMPPotion", "SeniorHPPotion", "SeniorMPPotion"}},
    {6, withEndings("WeaponChest_", kChestEndings)},
    {13, withEndings("ArmorChest_", kChestEndings)},
    {20, withEndings("AccessoryChest_", kChestEndings)},
    {27, withEndings("EquipmentChest_", kChestEndings)},
    {34, withEndings("PetStone_", kMonsters)},
    {89, {"TownScroll", "WorldMapWarpScroll", "MaterialChest", "Corn", "WaterMelon", "FriedEgg", "Coke", "Chicken", "IceCream", "Pizza",
          "Lemonade", "EnergyDrink", "SpecialPetSummonStone", "SpecialBossPetSummonStone", "Megaphone"}},
    {104, {"KingMushroom_TearOfGoddess", "SteelMammoth_TearOfGoddess", "KingScorpion_TearOfGoddess", "KingHermitCrab_TearOfGoddess",
           "KingSlime_TearOfGoddess"}},
    {109, {"WeaponChest_SR_Job", "WeaponChest_SR_Legend", "ArmorChest_SR_Legend", "AccessoryChest_SR_Legend", "WeaponChest_SR_Legend_Job",
           "WeaponChest_S_Job"}},
    {115, {"DDuckguk2019", "Money", "BossRaidDifficulty5", "BossRaidDifficulty10", "ResetSkillPoint"}},
};

// The two monster runs take 7 to 61 and 62 to 116, so the last run starts at 117 and its 14
// members end at 130.
const std::vector<Run> kEtcRuns = {
    {0, {"WeaponReinforcementScroll", "ArmorReinforcementScroll", "AccessoryReinforcementScroll", "WeaponPromotionStone",
         "ArmorPromotionStone", "AccessoryPromotionStone", "BossRaidTicket"}},
    {7, withEndings("Booty_", kMonsters)},
    {62, withEndings("SoulStone_", kMonsters)},
    {117, {"EquipmentAmplificationStone", "ChangeJobStone", "DungeonTicket", "ChalangeTopTicket", "Trap", "PetScroll", "Jewelry", "Beef",
           "DDuck", "Egg", "SeaweedFlake", "SpringOnion", "Water", "AwakenScroll"}},
};

// The name-and-value table of the runs, checked to leave no gap up to length.
std::vector<std::pair<std::string, int>> table(const std::vector<Run>& runs, int length) {
    std::vector<std::pair<std::string, int>> out;
    // The size of the list so far is the value the next run has to start with. A run must have at
    // least one member, as the failure message reads the first one.
    for (const Run& run : runs) {
        EXPECT_EQ(run.first, static_cast<int>(out.size())) << "a gap before " << run.members.front();
        for (std::size_t i = 0; i < run.members.size(); ++i) out.emplace_back(run.members[i], run.first + static_cast<int>(i));
    }
    // Length is the enum's own end marker, so a member added to the enum without a row here fails
    // the test even when no gap shows.
    EXPECT_EQ(static_cast<int>(out.size()), length);
    return out;
}

template <class Enum>
void expectMembers(const std::vector<Run>& runs) {
    const auto rows = table(runs, static_cast<int>(Enum::Length));
    // Goes from value to name and back. A name used for two values would pass the first check, but
    // it can be parsed to only one of them and would fail the last.
    for (const auto& [name, value] : rows) {
        EXPECT_EQ(record::enumName(static_cast<Enum>(value)), name) << value;
        const auto parsed = record::enumFromName<Enum>(name);
        ASSERT_TRUE(parsed.has_value()) << name;
        EXPECT_EQ(static_cast<int>(*parsed), value) << name;
    }
    // None lies outside the table, one below the first member.
    EXPECT_EQ(static_cast<int>(Enum::None), -1);
}

TEST(InventoryKinds, EveryMemberHasItsNameAndValue) {
    expectMembers<Consumable>(kConsumableRuns);
    expectMembers<Etc>(kEtcRuns);
}

TEST(InventoryKinds, PetStonesBootyAndSoulStonesFollowTheMonsterKinds) {
    // An ASSERT, because the loop below uses one index for both the list and the enum.
    ASSERT_EQ(kMonsters.size(), static_cast<std::size_t>(MonsterManagerTypes::MonsterType::Length));
    for (int monster = 0; monster < static_cast<int>(kMonsters.size()); ++monster) {
        const std::string name(record::enumName(static_cast<MonsterManagerTypes::MonsterType>(monster)));
        ASSERT_EQ(name, kMonsters[monster]);
        // Ties the runs to the monster enum itself. KingSlime is monster 54, so its pet stone is
        // 88, its booty 61 and its soul stone 116.
        EXPECT_EQ(record::enumFromName<Consumable>("PetStone_" + name), static_cast<Consumable>(34 + monster));
        EXPECT_EQ(record::enumFromName<Etc>("Booty_" + name), static_cast<Etc>(7 + monster));
        EXPECT_EQ(record::enumFromName<Etc>("SoulStone_" + name), static_cast<Etc>(62 + monster));
    }
}

// Adds nothing to the fixture and only gives these tests a suite name of their own.
class InventoryNames : public test::InventoryTest {};

TEST_F(InventoryNames, NamesAreTheTextsOfTheValuePlusOne) {
    struct Case {
        std::string text;
        std::string key;
    };
    // ResetSkillPoint has the value 119 and so reads text 120, AwakenScroll with 130 reads 131.
    // The keys must match the text table letter for letter, and the prefix for slots is spelled
    // differently from the one for items.
    for (const Case& c : {
             Case{InventoryManager::getConsumableItemName(Consumable::StarterHPPotion), "INVENOTRY_CONSUMABLE_NAME_1"},
             Case{InventoryManager::getConsumableItemName(Consumable::ResetSkillPoint), "INVENOTRY_CONSUMABLE_NAME_120"},
             Case{InventoryManager::getEtcItemName(Etc::WeaponReinforcementScroll), "INVENOTRY_ETC_NAME_1"},
             Case{InventoryManager::getEtcItemName(Etc::AwakenScroll), "INVENOTRY_ETC_NAME_131"},
             Case{InventoryManager::getInventoryTypeName(Slot::Etc), "INVENTORY_SLOT_5"},
             Case{InventoryManager::getInventoryTypeName(Slot::Weapon), "INVENTORY_SLOT_1"},
             Case{InventoryManager::getEtcItemDescription(Etc::Trap), "INVENOTRY_ETC_DESCRIPTION_122"},
             Case{InventoryManager::getConsumableItemDescription(Consumable::TownScroll), "INVENOTRY_CONSUMABLE_DESCRIPTION_90"},
         }) {
        SCOPED_TRACE(c.key);
        // Needed beside the comparison, because two empty texts would be equal too.
        EXPECT_FALSE(c.text.empty());
        EXPECT_EQ(c.text, I18NManager::Get(c.key));
    }
    // One text is written out in full, so that the check does not rest on the lookup alone.
    EXPECT_EQ(InventoryManager::getEtcItemName(Etc::AwakenScroll), "Awakening Scroll");
    // Values outside the members must give an empty text and not be turned into a key.
    for (const std::string& outside : {InventoryManager::getConsumableItemName(Consumable::None), InventoryManager::getEtcItemName(Etc::Length),
                                       InventoryManager::getInventoryTypeName(Slot::None), InventoryManager::getInventoryTypeName(Slot::Length)})
        EXPECT_EQ(outside, "");
}

TEST_F(InventoryNames, RecordsAreNamedAndDescribedByTheirKind) {
    const auto trap = std::make_shared<DataManager::EtcInventoryData>(Etc::Trap, 2);
    // Holds a TownScroll despite the variable's name.
    const auto coke = std::make_shared<DataManager::ConsumableInventoryData>(Consumable::TownScroll, 1);
    const auto sword = std::make_shared<DataManager::WeaponInventoryData>(
        WeaponManagerTypes::WeaponTypeData::WeaponClassType::Sword, WeaponManagerTypes::WeaponTypeData::WeaponType::Ice,
        WeaponManagerTypes::WeaponTypeData::WeaponAttributeType::Will, Grade::S);
    EXPECT_EQ(InventoryManager::getInventoryItemName(trap), "Trap");
    EXPECT_EQ(InventoryManager::getInventoryItemName(coke), InventoryManager::getConsumableItemName(Consumable::TownScroll));
    EXPECT_EQ(InventoryManager::getInventoryItemDescription(trap), InventoryManager::getEtcItemDescription(Etc::Trap));
    EXPECT_EQ(InventoryManager::getInventoryItemDescription(coke), InventoryManager::getConsumableItemDescription(Consumable::TownScroll));
    EXPECT_EQ(InventoryManager::getInventoryItemDescription(sword), "") << "a weapon has no description";
    // Type, class and attribute make up the name. The grade, S here, does not appear in it.
    EXPECT_EQ(InventoryManager::getInventoryItemName(sword), "Ice Sword : Will") << "the weapon family's name";
    EXPECT_EQ(InventoryManager::getInventoryItemName(nullptr), "");
    EXPECT_EQ(InventoryManager::getInventoryItemDescription(nullptr), "");
    const engine::Vector3 rotation = InventoryManager::getInventoryItemUIRotation(sword);
    EXPECT_EQ(rotation.x, 0.0f);
    EXPECT_EQ(rotation.y, 0.0f);
    EXPECT_EQ(rotation.z, 0.0f);
}

// The potion rows of a test table: a 12.5 % potion with the Fat skin's 20 % bonus heals 2.5
// points more; a 0 s row has no cool-down.
TEST_F(InventoryNames, PotionDescriptionsShowTheCoolDownAndTheBonusApart) {
    // Without the placeholder the text would be the same for any percentage, and the comparisons
    // below could not see a wrong one.
    const std::string base = I18NManager::Get("INVENOTRY_CONSUMABLE_DESCRIPTION_1");
    ASSERT_NE(base.find("{0}"), std::string::npos);
    // Builds the expected text: a coloured line for the cool-down, a line break, then the base
    // text with the percentage filled in.
    auto described = [&](const std::string& header, const std::string& percent) {
        return "<color=#CACACAFF>[" + header + "]</color>\n" + Util::Format(base, percent);
    };
    EXPECT_EQ(InventoryManager::getConsumableItemDescription(Consumable::StarterHPPotion), described("Cool-down 15 s", "20"));

    // Changes the rows of the shared potion table in place, so the following descriptions read the
    // new values.
    for (auto& row : PotionManager::potionDataList()) {
        if (row.potionType == Consumable::StarterHPPotion) row.percent = 12.5;
        if (row.potionType == Consumable::StarterHPPotion) row.cooltime = 0.0f;
    }
    EXPECT_EQ(InventoryManager::getConsumableItemDescription(Consumable::StarterHPPotion), described("No cool-down", "13"))
        << "12.5 shows as a whole number";
    // The skin has to be owned before it can be worn. It goes to the fixture's own character, as
    // the description is asked for without naming one.
    CharacterSkinManager::obtainCharacterSkin(*me, CharacterSkinManager::CharacterSkinType::Fat, me->characterType, 1, false);
    CharacterSkinManager::equipCharacterSkin(*me, CharacterSkinManager::CharacterSkinType::Fat);
    // The full effect is 12.5 times 1.2, which is 15. The description splits it into the rounded
    // base, 13, and the bonus of 2.5, so the two numbers shown do not add up to exactly 15.
    EXPECT_DOUBLE_EQ(PotionManager::getPotionPercent(*me, Consumable::StarterHPPotion), 15.0);
    EXPECT_EQ(InventoryManager::getConsumableItemDescription(Consumable::StarterHPPotion), described("No cool-down", "13 (+2.5)"));
}

TEST_F(InventoryNames, TearsShowTheirRangeAndTheTotalGained) {
    // Three decimals, so that rounding to two can be seen: 3.456 is shown as 3.46.
    me->totalTearOfGoddessValue = 3.456;
    const auto tear = Consumable::KingSlime_TearOfGoddess;
    // The format 0.# shows one decimal at most and drops it when it is zero, so 2.5 stays 2.5 and
    // 5.0 becomes 5. KingSlime_TearOfGoddess has the value 108 and therefore text 109.
    const std::string expected = Util::Format(I18NManager::Get("INVENOTRY_CONSUMABLE_DESCRIPTION_109"),
                                              Util::Format("{0:0.#}", StatManager::getMinTearOfGoddess(tear)),
                                              Util::Format("{0:0.#}", StatManager::getMaxTearOfGoddess(tear)), std::string("3.46"));
    EXPECT_EQ(InventoryManager::getConsumableItemDescription(tear), expected);
    // Checks the expected text itself: the total has to appear in it and no placeholder may be
    // left, or the comparison above could pass on an unfilled template.
    EXPECT_NE(expected.find("3.46"), std::string::npos);
    EXPECT_EQ(expected.find('{'), std::string::npos) << expected;
}

TEST_F(InventoryNames, IconsComeFromTheListsAndNothingOutsideThem) {
    std::string error;
    // The atlas has to be loaded before the default sprites are set, since the icons are taken
    // from it.
    ASSERT_TRUE(engine::SpriteAtlas::loadResource(error)) << error;
    inventory->setDefaultSprites();
    // The last members are asked for, as they would be the first to go missing from a list that is
    // too short.
    EXPECT_NE(InventoryManager::getConsumableIcon(Consumable::ResetSkillPoint), nullptr) << "the atlas has every icon";
    EXPECT_NE(InventoryManager::getEtcIcon(Etc::AwakenScroll), nullptr);
    EXPECT_NE(InventoryManager::getGradeIcon(Grade::SR), nullptr);
    EXPECT_NE(InventoryManager::getGradeFrameImage(Grade::C), nullptr);
    EXPECT_NE(InventoryManager::getGradeBackgroundImage(Grade::S), nullptr);
    const auto trap = std::make_shared<DataManager::EtcInventoryData>(Etc::Trap, 1);
    EXPECT_EQ(InventoryManager::getInventoryIcon(trap), InventoryManager::getEtcIcon(Etc::Trap));
    EXPECT_EQ(InventoryManager::getInventoryIcon(nullptr), nullptr);

    // Leaves places 0 to 2. Trap with the value 121 now lies past the end, while
    // ArmorReinforcementScroll with 1 is still there.
    inventory->etcIconList.resize(3);
    EXPECT_EQ(InventoryManager::getEtcIcon(Etc::Trap), nullptr) << "past the list's end";
    EXPECT_NE(InventoryManager::getEtcIcon(Etc::ArmorReinforcementScroll), nullptr);
    // Covers values below the list, the end marker and a number that is no member at all. They
    // must give null and not read beside the list.
    for (const auto& none : {InventoryManager::getEtcIcon(Etc::None), InventoryManager::getEtcIcon(Etc::Length),
                             InventoryManager::getConsumableIcon(Consumable::None), InventoryManager::getGradeIcon(Grade::None),
                             InventoryManager::getGradeIcon(Grade::Length), InventoryManager::getGradeFrameImage(static_cast<Grade>(99))})
        EXPECT_EQ(none, nullptr);
}

TEST_F(InventoryNames, TabIconsAreTheCachesOnAndOffPairs) {
    std::string error;
    ASSERT_TRUE(engine::SpriteAtlas::loadResource(error)) << error;
    // Asked before a CachedManager exists in the scene, so the lookup has to cope with finding
    // none.
    EXPECT_EQ(InventoryManager::getInventoryTabIcon(Slot::Weapon, true), nullptr) << "no cache";
    auto& cached = scene().createObject("Cached").addComponent<CachedManager>();
    // Only two of the fields are filled, so a mix-up of slot or state would show up as null or as
    // the wrong sprite.
    cached.weaponTabIconOn = engine::Sprites::find("TabIcon_WeaponOn");
    cached.etcTabIconOff = engine::Sprites::find("TabIcon_EtcOff");
    // If the sprite were missing from the atlas, the next comparison would pass with null on both
    // sides.
    ASSERT_NE(cached.weaponTabIconOn, nullptr);
    EXPECT_EQ(InventoryManager::getInventoryTabIcon(Slot::Weapon, true), cached.weaponTabIconOn);
    // The off icon of this pair was not set. The answer is null, with no fallback to the on icon.
    EXPECT_EQ(InventoryManager::getInventoryTabIcon(Slot::Weapon, false), nullptr);
    EXPECT_EQ(InventoryManager::getInventoryTabIcon(Slot::Etc, false), cached.etcTabIconOff);
    EXPECT_EQ(InventoryManager::getInventoryTabIcon(Slot::Length, true), nullptr);
    EXPECT_EQ(InventoryManager::getInventoryTabIcon(Slot::None, false), nullptr);
}

}  // namespace
