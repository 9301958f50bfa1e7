/*
 * Pins the layout, constructor defaults and helper behaviour of the save records, so that a moved
 * field, a renumbered enumerator or a changed default fails a test. The records depend on state
 * outside themselves: the account in DataManager::currentGameData, the seed source for random
 * streams and the UTC clock. The fixture therefore resets the static state around each test. A
 * test that needs fixed seeds or a fixed time installs its source before it builds a record,
 * because the constructors draw from it, and teardown takes the source out again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/core/static_reset.h"
#include "engine/time/time.h"
#include "items/armor_manager.h"
#include "items/equipment_amplification_manager.h"
#include "items/inventory_manager.h"
#include "items/item_manager.h"
#include "items/shop_manager.h"
#include "items/weapon_manager.h"
#include "modes/fever_manager.h"
#include "modes/tutorial_manager.h"
#include "monsters/monster_manager.h"
#include "skills/skill_manager.h"
#include "world/field_manager.h"

namespace {

using DM = DataManager;
using Grade = InventoryManager::Grade;
using Consumable = InventoryManager::InventoryConsumableItemType;
using Slot = InventoryManager::InventorySlotType;

// Returns the names in the order the schema holds them, so callers can check positions as well as
// spelling.
template <class T>
std::vector<std::string> fieldNames() {
    std::vector<std::string> names;
    for (const auto& f : record::typeDesc<T>().schema().fields) names.push_back(f.name);
    return names;
}

class SaveRecordsTest : public ::testing::Test {
protected:
    // The auto level test dereferences DM::currentGameData without creating it, so it relies on an
    // account being there after this reset.
    void SetUp() override { engine::StaticReset::resetAll(); }
    void TearDown() override {
        // Both sources come out before the reset. The lambdas a test installs capture its local
        // variables by reference, and those are gone by now, so a later draw through them would
        // read dead memory.
        DM::RandomData::setSeedSource(nullptr);
        engine::Time::setUtcSource(nullptr);
        engine::StaticReset::resetAll();
    }
};

// The sizes together with the sampled positions guard the order: adding or dropping a field
// changes the size, and moving one across a sampled index changes the name found there. Names are
// matched letter for letter, so a renamed field fails even if its type and place stay the same.
// The sizes are asserted, not just expected, because the indexing that follows would run past the
// end of a shorter list.
TEST_F(SaveRecordsTest, FieldListsAreTheSaveFormat) {
    const auto account = fieldNames<DM::GameData>();
    ASSERT_EQ(account.size(), 63u);
    EXPECT_EQ(account.front(), "linkedAccountId");
    EXPECT_EQ(account[12], "currentInventoryItemIdex");
    EXPECT_EQ(account[14], "maxNPCFighitingPowerData");
    EXPECT_EQ(account.back(), "characterSkinMixRandomData");
    const auto character = fieldNames<DM::CharacterData>();
    ASSERT_EQ(character.size(), 82u);
    EXPECT_EQ(character.front(), "isMine");
    EXPECT_EQ(character[39], "inventorySlotCount");
    EXPECT_EQ(character.back(), "dailyQuestDataList");
    // A derived record lists its own fields first, then its bases'.
    const auto weapon = fieldNames<DM::WeaponInventoryData>();
    // One field of its own, then twelve and four from the bases. Index 1 is thus the first of the
    // twelve, and index 1 + 12 = 13 the first of the last four.
    ASSERT_EQ(weapon.size(), 1u + 12u + 4u);
    EXPECT_EQ(weapon[0], "currentWeaponType");
    EXPECT_EQ(weapon[1], "currentExp");
    EXPECT_EQ(weapon[13], "currentSlotType");
    const auto consumable = fieldNames<DM::ConsumableInventoryData>();
    // Compared whole: three fields of its own, then count, then the group of four that starts with
    // currentSlotType and also ends the weapon list.
    EXPECT_EQ(consumable, (std::vector<std::string>{"currentConsumableType", "lotteryRandom", "lotteryRandomForAttribute",
                                                    "count", "currentSlotType", "currentGrade", "acquiredTime", "itemIndex"}));
    EXPECT_EQ(fieldNames<ItemManager::ItemData>().size(), 10u);
    // The schema also carries the type name, with a plus sign between outer and nested type as
    // .NET writes it, and a flag that tells value types from classes.
    EXPECT_EQ(record::typeDesc<DM::GameData>().schema().typeName, "DataManager+GameData");
    EXPECT_EQ(record::typeDesc<DM::RandomData>().schema().isValue, true);
}

TEST_F(SaveRecordsTest, NewAccountHoldsTheTableDefaults) {
    const DM::GameData d;
    // No int is lower than INT_MIN, so the version of a new account compares below any other
    // value.
    EXPECT_EQ(d.dataVersion, INT_MIN);
    EXPECT_EQ(d.currentPlayingCharacterIndex, -1);
    EXPECT_EQ(d.totalFriendCount, 20);
    EXPECT_TRUE(d.isCanLoadFromCloud);
    EXPECT_EQ(static_cast<int>(d.canNotCloudLoadReasonCode), -1);
    EXPECT_EQ(d.autoLevel, 1);
    // Several flags share one expectation, so a failure says that one of them differs but not
    // which.
    EXPECT_TRUE(d.isOnWorldEntryEffect && d.isCameraShakeOn && d.isDamageTextOn && d.isFeverEffectOn);
    EXPECT_FALSE(d.isScreenProtectModeOn || d.isDamageTextPrintByUnit || d.isAgreePrivacy);
    // Absent at construction.
    EXPECT_FALSE(d.totalMedalList || d.maxNPCFighitingPowerData || d.safeData || d.tutorialCompleteData || d.achievementData ||
                 d.shopProductData || d.totalPurchasedDataList || d.maxDungeonClearData || d.bossRaidMaxRankingDifficultyData ||
                 d.bossRaidMyRankingData || d.bossRaidRankingRewardReceivedData || d.characterSkinMixRandomData);
    // Empty at construction.
    ASSERT_TRUE(d.characterDataList && d.totalUserNPCList && d.friendList && d.totalPostBoxDataList);
    // This dereferences the lists, so the assertion above has to stop the test first if one is
    // null.
    EXPECT_TRUE(d.characterDataList->empty() && d.totalUserNPCList->empty() && d.friendList->empty());
    // Zero means that no seed has been drawn yet; the drawn seeds in the equipment test below are
    // all at least 1.
    for (const auto* r : {&d.specialCharacterSkinLotteryGradeRandom, &d.noneCharacterSkinLotteryCharacterTypeRandom})
        EXPECT_EQ(r->seed, 0);
}

// The constructor takes the type and the name; everything else checked here is a default.
TEST_F(SaveRecordsTest, NewCharacterHoldsTheTableDefaults) {
    const DM::CharacterData c(CharacterManager::CharacterType::Archer, "Robin");
    EXPECT_EQ(c.characterName, "Robin");
    EXPECT_EQ(c.characterType, CharacterManager::CharacterType::Archer);
    // Ten slots, with earrings and rings counted twice. The empty mark is -1 because 0 would be a
    // legal index.
    for (auto index : {c.equippedWeaponDataIndex, c.equippedHelmetDataIndex, c.equippedArmorDataIndex, c.equippedCapeDataIndex,
                       c.equippedBootsDataIndex, c.equippedNecklaceDataIndex, c.equippedEarringData1Index,
                       c.equippedEarringData2Index, c.equippedRingData1Index, c.equippedRingData2Index})
        EXPECT_EQ(index, -1);
    EXPECT_EQ(c.inventorySlotCount, 65);
    EXPECT_EQ(c.characterLevel, 1);
    EXPECT_EQ(c.jobIndex, 1);
    EXPECT_EQ(c.hpProgress, 100.0);
    EXPECT_EQ(c.manaProgress, 100.0);
    EXPECT_EQ(c.currentSelectedSkillDexIndex, 1);
    EXPECT_EQ(c.autoUseHPPotionAmount, 0.7);
    EXPECT_EQ(c.createdField, FieldManager::FieldType::None);
    EXPECT_EQ(c.currentManaPotionType, Consumable::StarterMPPotion);
    EXPECT_EQ(c.lastStartedBossType, MonsterManager::MonsterType::KingMushroom);
    EXPECT_EQ(c.dailyQuestDayOfYear, -1);
    // Zero ticks is the earliest DateTime there is, so a character that was never saved compares
    // older than any saved one.
    EXPECT_EQ(c.lastSaveTime.ticks(), 0);
    // As with the account, this group is null on a new character, and the group in the next
    // expectation can be used straight away.
    EXPECT_FALSE(c.skillDataList || c.skillButtonData || c.feverData || c.questData || c.petStatRandomData ||
                 c.totalBossRaidDataList || c.autoSellSlotStateForCGrade || c.dailyQuestDataList);
    EXPECT_TRUE(c.weaponInventoryData && c.soulStoneData && c.dungeonData && c.chalangeTopData && c.petDataList);
    const DM::PetData pet;
    EXPECT_EQ(pet.petType, MonsterManager::MonsterType::None);
    EXPECT_EQ(pet.level, 1);
    EXPECT_EQ(pet.ownBonusStatType, StatManager::StatType::None);
    EXPECT_EQ(DM::SkillData().level, 0);
    EXPECT_EQ(DM::AchievementData().grade, 0);
}

// The accessors choose their storage by isMine. For an own character they go to
// DM::currentGameData and leave the record's fields alone: writing 9 turns the account's 4 into 9,
// own.autoLevel stays at 1, and currentAutoLevel() answers 9. For any other character the value
// stays in the record.
TEST_F(SaveRecordsTest, AutoLevelOfAnOwnCharacterLivesInTheAccount) {
    // Neither the default 1 nor the 9 written later, so the check on the account cannot pass by
    // accident.
    DM::currentGameData->autoLevel = 4;
    DM::CharacterData own;
    own.isMine = true;
    own.setCurrentAutoLevel(9);
    own.setCurrentAutoLevelExp(0.5);
    EXPECT_EQ(DM::currentGameData->autoLevel, 9);
    EXPECT_EQ(DM::currentGameData->autoLevelExp, 0.5);
    EXPECT_EQ(own.autoLevel, 1);
    EXPECT_EQ(own.currentAutoLevel(), 9);

    // isMine keeps its default here, which sends the writes to the record itself. The last
    // expectation proves that the account's 9 was not overwritten by the 3.
    DM::CharacterData simulated;
    simulated.setCurrentAutoLevel(3);
    simulated.setCurrentAutoLevelExp(0.25);
    EXPECT_EQ(simulated.autoLevel, 3);
    EXPECT_EQ(simulated.autoLevelExp, 0.25);
    EXPECT_EQ(DM::currentGameData->autoLevel, 9);
}

// Both lookups walk characterSkinDataList in order and stop at the first match, each looking at
// its own flag, so the two answers can differ.
TEST_F(SaveRecordsTest, EquippedSkinIsTheFirstMarkedOneOrNormal) {
    using Skin = CharacterSkinManager::CharacterSkinType;
    DM::CharacterData c;
    // With an empty list there is no match and both fall back to Normal.
    EXPECT_EQ(c.currentEquippedSkin(), Skin::Normal);
    EXPECT_EQ(c.currentEquippedJustSkin(), Skin::Normal);
    // Shark carries both marks but comes last, so a lookup that took the last match would answer
    // Shark twice. Fat has just the look mark and Zeus just the equipped one, so mixing up the
    // flags fails as well.
    for (auto [type, equipped, look] : {std::tuple{Skin::Fat, false, true}, std::tuple{Skin::Zeus, true, false},
                                        std::tuple{Skin::Shark, true, true}}) {
        auto skin = std::make_shared<DM::CharacterSkinData>();
        skin->skinType = type;
        skin->isEquipped = equipped;
        skin->isEquippedJustSkin = look;
        c.characterSkinDataList->push_back(skin);
    }
    EXPECT_EQ(c.currentEquippedSkin(), Skin::Zeus);
    EXPECT_EQ(c.currentEquippedJustSkin(), Skin::Fat);
}

// Going to a Vector2 drops z, and coming back fills it with 0. A round trip therefore turns (1, 2,
// 3) into (1, 2, 0).
TEST_F(SaveRecordsTest, VectorConversions) {
    const DM::SerializableVector3 v(1, 2, 3);
    const engine::Vector2 flat = v;
    EXPECT_EQ(flat, engine::Vector2(1, 2));
    const DM::SerializableVector3 back(flat);
    EXPECT_EQ(back, DM::SerializableVector3(1, 2, 0));
    EXPECT_EQ(static_cast<engine::Vector3>(DM::SerializableVector3(engine::Vector3(4, 5, 6))), engine::Vector3(4, 5, 6));
    EXPECT_EQ(DM::SerializableVector3(7, 8), DM::SerializableVector3(7, 8, 0));
    EXPECT_EQ(DM::SerializableVector3::zero, DM::SerializableVector3());
}

// The grade is read from the enumerator's name, split at underscores. WeaponChest_SR_Job gives SR
// and the third part is ignored; EquipmentChest_All has a second part that is no grade, and
// StarterHPPotion has no second part, so both give None. Renaming an enumerator can therefore
// change the grade of new items.
TEST_F(SaveRecordsTest, ConsumableGradeComesFromTheSecondPartOfItsName) {
    struct Case {
        Consumable type;
        Grade grade;
    };
    for (const Case c : {Case{Consumable::ArmorChest_SR, Grade::SR}, Case{Consumable::WeaponChest_S, Grade::S},
                         Case{Consumable::EquipmentChest_All, Grade::None}, Case{Consumable::WeaponChest_SR_Job, Grade::SR},
                         Case{Consumable::WeaponChest_S_Job, Grade::S}, Case{Consumable::PetStone_Mushroom, Grade::None},
                         Case{Consumable::KingMushroom_TearOfGoddess, Grade::None},
                         Case{Consumable::StarterHPPotion, Grade::None}, Case{Consumable::AccessoryChest_C, Grade::C}}) {
        SCOPED_TRACE(std::string(record::enumName(c.type)));
        const DM::ConsumableInventoryData item(c.type, 3);
        EXPECT_EQ(item.currentGrade, c.grade);
        EXPECT_EQ(item.count, 3);
        EXPECT_EQ(item.currentSlotType, Slot::Consumable);
    }
    // A grade passed in wins over the one in the name: SR in the name, B in the record.
    EXPECT_EQ(DM::ConsumableInventoryData(Consumable::ArmorChest_SR, 1, Grade::B).currentGrade, Grade::B);
    const DM::EtcInventoryData etc(InventoryManager::InventoryEtcItemType::Jewelry, 2);
    EXPECT_EQ(etc.currentGrade, Grade::None);
    EXPECT_EQ(etc.currentSlotType, Slot::Etc);
}

TEST_F(SaveRecordsTest, NewEquipmentGetsFreshStreamsAndTheClockTime) {
    using W = WeaponManager::WeaponTypeData;
    const auto now = engine::DateTime(2020, 1, 2, 3, 4, 5, 0, engine::DateTimeKind::Utc);
    engine::Time::setUtcSource([&] { return now.toTimePoint(); });
    std::uint32_t word = 1000;
    // Adding 1u << 26 changes the top six bits of the word, so the draws stay apart even if the
    // low bits are dropped when a seed is made. The first draw is 1000 + 67108864 = 67109864, and
    // values repeat after 64 draws, far more than are used here.
    DM::RandomData::setSeedSource([&] { return word += 1u << 26; });
    const DM::WeaponInventoryData a(W::WeaponClassType::Sword, W::WeaponType::Ice, W::WeaponAttributeType::Will, Grade::A);
    const DM::WeaponInventoryData b(W::WeaponClassType::Sword, W::WeaponType::Ice, W::WeaponAttributeType::Will, Grade::A);
    EXPECT_EQ(a.acquiredTime, now.ticks());
    EXPECT_EQ(a.itemIndex, 0);
    EXPECT_EQ(a.level, 1);
    EXPECT_EQ(a.currentAmplificationGradeType, EquipmentAmplificationManager::EquipmentAmplicationGradeType::None);
    ASSERT_TRUE(a.totalAmplificationStatList);
    EXPECT_EQ(a.awakenData, nullptr);
    // Both weapons were built from the same arguments, so differing seeds can come only from
    // separate draws. The loop compares all fifteen pairs, within one item and between the two.
    std::vector<int> seeds = {a.reinforcementRandom.seed, a.amplificationRandom.seed, a.awakenRandom.seed,
                              b.reinforcementRandom.seed, b.amplificationRandom.seed, b.awakenRandom.seed};
    for (size_t i = 0; i < seeds.size(); ++i) {
        EXPECT_GE(seeds[i], 1);
        for (size_t j = i + 1; j < seeds.size(); ++j) EXPECT_NE(seeds[i], seeds[j]);
    }
    // The two blacksmith streams are not seeded at construction and stay at 0.
    EXPECT_EQ(a.blackSmithProtectRandom.seed, 0);
    EXPECT_EQ(a.blackSmithSuccessRandom.seed, 0);
    ASSERT_TRUE(a.currentWeaponType);
    // This compares descriptors by value, since the constructor built its own from the three
    // parts. The last check of the test compares pointers: a descriptor passed in is shared with
    // the caller, and a later change to it shows in the record.
    EXPECT_EQ(*a.currentWeaponType, W(W::WeaponClassType::Sword, W::WeaponType::Ice, W::WeaponAttributeType::Will));
    const DM::ConsumableInventoryData chest(Consumable::WeaponChest_A, 1);
    EXPECT_GE(chest.lotteryRandom.seed, 1);
    EXPECT_EQ(chest.lotteryRandomForAttribute.seed, 0);
    // The descriptor handed over is kept itself.
    auto type = std::make_shared<W>();
    EXPECT_EQ(DM::WeaponInventoryData(type, Grade::C).currentWeaponType, type);
}

// An accessor returns null unless the slot type and the class of the record both fit. Every row
// lists the expected answer of all seven accessors, so a record that answers to a wrong one is
// caught too.
TEST_F(SaveRecordsTest, TypedAccessorsTestTheSlotFirstAndTheClassSecond) {
    using Armor = ArmorManager::ArmorTypeData;
    using Item = std::shared_ptr<DM::InventoryData>;
    const Item weapon = std::make_shared<DM::WeaponInventoryData>();
    const Item armor = std::make_shared<DM::ArmorInventoryData>(Armor::ArmorSlotType::Boots, Armor::ArmorType::King,
                                                                Armor::ArmorAttributeType::Spell, Grade::S);
    const Item accessory = std::make_shared<DM::AccessoryInventoryData>();
    const Item consumable = std::make_shared<DM::ConsumableInventoryData>(Consumable::Pizza, 1);
    const Item etc = std::make_shared<DM::EtcInventoryData>(InventoryManager::InventoryEtcItemType::Egg, 1);
    // A weapon record that claims to be armour.
    const Item liar = std::make_shared<DM::WeaponInventoryData>();
    // Now the weapon accessor refuses it for its slot and the armour accessor for its class. The
    // equipment accessor still accepts it, as it is an equipment record in an equipment slot.
    liar->currentSlotType = Slot::Armor;
    struct Row {
        Item item;
        bool equipment, countable, weapon, armor, accessory, consumable, etc;
    };
    for (const Row& r : {Row{weapon, true, false, true, false, false, false, false},
                         Row{armor, true, false, false, true, false, false, false},
                         Row{accessory, true, false, false, false, true, false, false},
                         Row{consumable, false, true, false, false, false, true, false},
                         Row{etc, false, true, false, false, false, false, true},
                         Row{liar, true, false, false, false, false, false, false}}) {
        SCOPED_TRACE(static_cast<int>(r.item->currentSlotType));
        EXPECT_EQ(r.item->currentEquipmentInventoryData() != nullptr, r.equipment);
        EXPECT_EQ(r.item->currentCountableInventoryData() != nullptr, r.countable);
        EXPECT_EQ(r.item->currentWeaponInventoryData() != nullptr, r.weapon);
        EXPECT_EQ(r.item->currentArmorInventoryData() != nullptr, r.armor);
        EXPECT_EQ(r.item->currentAccessoryInventoryData() != nullptr, r.accessory);
        EXPECT_EQ(r.item->currentConsumableInventoryData() != nullptr, r.consumable);
        EXPECT_EQ(r.item->currentEtcInventoryData() != nullptr, r.etc);
    }
    // The accessor hands out the same object, not a copy, so changes made through it reach the
    // item in the inventory.
    EXPECT_EQ(armor->currentArmorInventoryData().get(), armor.get());
}

TEST_F(SaveRecordsTest, RewardDescriptorsSetExactlyOneKind) {
    using ID = ItemManager::ItemData;
    const ID gold(GameResourcesManager::GameResourceType::Gold, 500);
    EXPECT_EQ(gold.gameResourceType, GameResourcesManager::GameResourceType::Gold);
    EXPECT_EQ(gold.consumableType, Consumable::None);
    // The amount passed in comes back from itemValue(), while the separate field value stays 0.
    // Code that needs the amount has to call the method.
    EXPECT_EQ(gold.itemValue(), 500);
    EXPECT_EQ(gold.value, 0);
    const ID product(ShopManager::ShopProductType::LunarPackage);
    EXPECT_EQ(product.itemValue(), 0);
    EXPECT_EQ(static_cast<int>(ShopManager::ShopProductType::LunarPackage), 69);
    EXPECT_EQ(static_cast<int>(ShopManager::ShopProductType::Length), 70);
    // The text form is given no separate amount, and itemValue() answers 1.
    const ID equipment(std::string("Ring:Legend:Dark:1:0:A:None"));
    EXPECT_EQ(equipment.itemValue(), 1);
    const ID skin(ItemManager::ItemType::FixedCharacterSkin, CharacterSkinManager::CharacterSkinType::Pirate, 2);
    EXPECT_EQ(skin.valueAs<CharacterSkinManager::CharacterSkinType>(), CharacterSkinManager::CharacterSkinType::Pirate);
    EXPECT_EQ(skin.itemValue(), 2);
    const ShopManager::PaymentData price(ShopManager::PaymentType::Ads, 1.5);
    EXPECT_EQ(price.realPrice, 1.5);
}

// Length comes right after the last enumerator, as with ExtraSkillDamage at 45 and Length at 46.
// Inserting a value anywhere before a checked one shifts it and fails here.
TEST_F(SaveRecordsTest, EnumerationsHoldTheirFixedValues) {
    EXPECT_EQ(static_cast<int>(DM::CloudLoadErrorType::Awaken), 10);
    EXPECT_EQ(static_cast<int>(StatManager::StatType::ExtraSkillDamage), 45);
    EXPECT_EQ(static_cast<int>(StatManager::StatType::Length), 46);
    EXPECT_EQ(static_cast<int>(GameResourcesManager::GameResourceType::Lenght), 7);
    EXPECT_EQ(static_cast<int>(ItemManager::ItemType::Medal), 7);
    EXPECT_EQ(static_cast<int>(ShopManager::PaymentType::Ads), 4);
    EXPECT_EQ(static_cast<int>(Consumable::Corn), 92);
    EXPECT_EQ(static_cast<int>(Consumable::Lemonade), 99);
    EXPECT_EQ(static_cast<int>(TutorialManager::TutorialType::Length), 27);
    EXPECT_EQ(static_cast<int>(SkillManager::SkillType::Length), 42);
    EXPECT_EQ(static_cast<int>(FeverManager::FeverType::Length), 9);
    EXPECT_EQ(record::enumName(ShopManager::ShopProductType::Diamond100), "Diamond100");
}

}  // namespace
