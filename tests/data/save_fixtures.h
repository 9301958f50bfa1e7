/*
 * Builds complete account records in memory from constants only, so two calls give equal but
 * separate object graphs that a test may change freely. smallAccount is the base: the unset-text
 * variant adds to it, and fullAccount replaces its character and then runs fillCharacter once for
 * each of six new ones. Items pass through fixed, which stamps their time, index and random seeds.
 * A running item index and two type descriptors are handed from fullAccount into fillCharacter, so
 * item numbers stay unique across the account and several records refer to one descriptor.
 */
#pragma once

// Two account records built the same way every time: a small one (one character, what a new game
// holds after its first load) and a full one (six characters, every inventory list filled, every
// collection present, shared type descriptors and payment records, boxed reward values).

#include <memory>
#include <string>

#include "characters/character_manager_types.h"
#include "characters/character_skin_manager_types.h"
#include "data/game_resources_manager_types.h"
#include "data/save_records.h"
#include "data/stat_manager_types.h"
#include "items/accessory_manager_types.h"
#include "items/armor_manager_types.h"
#include "items/equipment_amplification_manager_types.h"
#include "items/inventory_manager_types.h"
#include "items/item_manager_types.h"
#include "items/shop_manager_types.h"
#include "items/weapon_manager_types.h"
#include "modes/achievement_manager_types.h"
#include "modes/daily_quest_manager_types.h"
#include "modes/fever_manager_types.h"
#include "modes/medal_manager_types.h"
#include "modes/tutorial_manager_types.h"
#include "monsters/monster_manager_types.h"
#include "skills/skill_manager_types.h"
#include "world/field_manager_types.h"
#include "world/world_manager.h"

namespace save_fixtures {

using DM = DataManager;
using Grade = InventoryManagerTypes::Grade;
using Consumable = InventoryManagerTypes::InventoryConsumableItemType;
using Etc = InventoryManagerTypes::InventoryEtcItemType;
using Monster = MonsterManagerTypes::MonsterType;
using World = WorldManager::WorldType;

// Minutes and smaller parts are zero and the kind is UTC, so the result does not depend on the
// time zone of the machine. Callers store either the value itself or its ticks(), depending on the
// field.
inline engine::DateTime at(int year, int month, int day, int hour = 0) {
    return engine::DateTime(year, month, day, hour, 0, 0, 0, engine::DateTimeKind::Utc);
}

// Inventory records get fixed times and seeds, so the fixtures never depend on the clock.
template <class T>
std::shared_ptr<T> fixed(std::shared_ptr<T> item, std::int64_t index, int seedBase) {
    // Each index moves the time on by 10'000'000 ticks, so items with different indexes also
    // differ in time: index 3 lands 30'000'000 ticks after 1 March 2019.
    item->acquiredTime = at(2019, 3, 1).ticks() + index * 10'000'000;
    item->itemIndex = index;
    // The test is on the static type T, so call this with a pointer to the concrete item. Through
    // a pointer to a common base the branches would be dropped and the seeds left as they were. A
    // type that derives from neither class gets only its time and index, and need not have these
    // fields.
    if constexpr (std::is_base_of_v<DM::EquipmentInventoryData, T>) {
        item->reinforcementRandom.seed = seedBase + 1;
        item->amplificationRandom.seed = seedBase + 2;
        item->awakenRandom.seed = seedBase + 3;
    }
    // Offset 4 keeps clear of the three equipment offsets above. The small account's potion, with
    // seed base 100, gets seed 104.
    if constexpr (std::is_base_of_v<DM::ConsumableInventoryData, T>) item->lotteryRandom.seed = seedBase + 4;
    // Hands back the same object, so a call can be nested directly in a push_back.
    return item;
}

// The callers push into the inventory and skin lists of the result without creating them, so they
// rely on this construction to leave those lists non-null.
inline std::shared_ptr<DM::CharacterData> newCharacter(CharacterManagerTypes::CharacterType type, std::string name) {
    auto c = std::make_shared<DM::CharacterData>(type, std::move(name));
    return c;
}

// One character, as a first load leaves it.
inline std::shared_ptr<DM::GameData> smallAccount() {
    auto data = std::make_shared<DM::GameData>();
    data->dataVersion = 8;
    data->safeCount = 6;
    // An empty list rather than a null one; fullAccount later pushes into it without creating it.
    data->safeData = DM::CharacterData::newList<DM::SafeData>();
    data->teleportLevel = 1;
    data->isAgreePrivacy = true;
    // The account keeps this time as a tick count, while the field of the same name in a character
    // holds a DateTime.
    data->lastSaveTime = at(2019, 5, 4, 12).ticks();
    // A key of characterDataList, not a position; the hero is stored under the same 0 below.
    // Change the two together.
    data->currentPlayingCharacterIndex = 0;
    auto hero = newCharacter(CharacterManagerTypes::CharacterType::Warrior, "Hero");
    hero->isMine = true;
    auto potion = fixed(std::make_shared<DM::ConsumableInventoryData>(Consumable::StarterHPPotion, 30), 0, 100);
    hero->consumableInventoryData->push_back(potion);
    auto skin = std::make_shared<DM::CharacterSkinData>();
    skin->skinType = CharacterSkinManagerTypes::CharacterSkinType::Normal;
    skin->characterType = CharacterManagerTypes::CharacterType::Warrior;
    skin->isEquipped = true;
    skin->isEquippedJustSkin = true;
    skin->count = 1;
    hero->characterSkinDataList->push_back(skin);
    (*data->characterDataList)[0] = hero;
    // The next free item index: the potion took 0, so 1 follows.
    data->currentInventoryItemIdex = 1;
    return data;
}

// The small account with texts the game leaves unset: a friend not yet named and a post without a
// description, both null in the byte form.
inline std::shared_ptr<DM::GameData> accountWithUnsetTexts() {
    auto data = smallAccount();
    data->friendList->push_back(std::make_shared<DM::FriendData>());
    // The description is never assigned, which is what leaves it null. The title is assigned, so
    // this one post has both a set and an unset text.
    auto post = std::make_shared<DM::PostData>();
    post->id = 3;
    post->title = "";
    post->rewardData = std::make_shared<ItemManagerTypes::ItemData>(GameResourcesManagerTypes::GameResourceType::Gold, 100.0);
    data->totalPostBoxDataList->push_back(post);
    return data;
}

// Fills a newly built character in place. It appends to the lists that construction made, so a
// second call on the same record would double the items. slot scales the numbers so that
// characters differ, and nextIndex is a reference because every item takes one index from it: nine
// per call, so slot 0 uses 1 to 9 and slot 1 uses 10 to 18 when the count starts at 1.
inline void fillCharacter(DM::CharacterData& c, int slot, std::int64_t& nextIndex,
                          const std::shared_ptr<WeaponManagerTypes::WeaponTypeData>& sharedWeaponType,
                          const std::shared_ptr<ArmorManagerTypes::ArmorTypeData>& sharedArmorType) {
    using W = WeaponManagerTypes::WeaponTypeData;
    using A = ArmorManagerTypes::ArmorTypeData;
    using Acc = AccessoryManagerTypes::AccessoryTypeData;
    // Gives each character its own block of seeds, 1000 for slot 0 up to 6000 for slot 5. The
    // largest offset used below is 64 (60 for the second consumable plus 4 inside fixed), so
    // blocks do not meet. A new item needs a base offset whose seeds are not yet taken.
    const int seedBase = 1000 * (slot + 1);
    c.isMine = true;
    c.characterLevel = 10 + slot * 30;
    // The fractions used in these records, such as .5, .25 and .125, are exact in binary, so
    // values can be compared for equality after a round trip without rounding differences.
    c.exp = 1234.5 + slot;
    c.gold = 50000.25 * (slot + 1);
    c.jobIndex = 1 + slot % 3;
    c.skillPoint = 7 + slot;
    // The numbers are cast straight to the enumeration, and the best field stays two ahead of the
    // current one: slot 5 gives 25 and 27.
    c.currentFieldType = static_cast<FieldManagerTypes::FieldType>(slot * 5);
    c.bestHighFieldType = static_cast<FieldManagerTypes::FieldType>(slot * 5 + 2);
    c.currentPosition = DM::SerializableVector3(1.5f * slot, -3.0f, 0.25f);
    c.hpProgress = 87.5;
    c.manaProgress = 42.0;
    // The day moves with the slot and the hour with the field, so no two of these times are equal:
    // slot 0 has 1 May at 8, 9 and 10 o'clock, slot 5 has 6 May.
    c.lastSaveTime = at(2019, 5, 1 + slot, 8);
    c.lastBackgroundHuntTime = at(2019, 5, 1 + slot, 9);
    c.lastSeenTime = at(2019, 5, 1 + slot, 10);
    c.totalTearOfGoddessValue = 3.25 * slot;
    c.tearOfGoddessSuccessRandom.seed = seedBase + 9;

    auto weapon = fixed(std::make_shared<DM::WeaponInventoryData>(sharedWeaponType, Grade::SR), nextIndex++, seedBase);
    weapon->isEquipped = true;
    weapon->level = 12;
    weapon->reinforcementLevel = 3;
    weapon->currentExp = 0.5;
    weapon->awakenData = std::make_shared<DM::AwakenData>();
    weapon->awakenData->statType = StatManagerTypes::StatType::CriticalDamage;
    weapon->awakenData->amount = 12.5;
    weapon->currentAmplificationGradeType = EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType::Epic;
    for (auto stat : {StatManagerTypes::StatType::PhysicalDamage, StatManagerTypes::StatType::Evade}) {
        auto line = std::make_shared<EquipmentAmplificationManagerTypes::EquipmentAmplicationStatData>();
        line->statType = stat;
        line->valueGrade = 2;
        weapon->totalAmplificationStatList->push_back(line);
    }
    // fixed does not set this stream, so it gets its seed here, from an offset that no other
    // stream of the character uses.
    weapon->blackSmithSuccessRandom.seed = seedBase + 7;
    c.weaponInventoryData->push_back(weapon);
    // Refers to the weapon by its item index, not by its place in the list: for slot 0 this is 1
    // although the weapon is the first entry.
    c.equippedWeaponDataIndex = weapon->itemIndex;
    // Described by separate enumerators instead of the shared descriptor. Base offset 10 turns
    // into seeds 11 to 13 past seedBase, clear of the first weapon's 1 to 3.
    c.weaponInventoryData->push_back(fixed(std::make_shared<DM::WeaponInventoryData>(
        W::WeaponClassType::Bow, W::WeaponType::Ice, W::WeaponAttributeType::None, Grade::C), nextIndex++, seedBase + 10));

    c.armorInventoryData->push_back(fixed(std::make_shared<DM::ArmorInventoryData>(
        A::ArmorSlotType::Helmet, A::ArmorType::Demon, A::ArmorAttributeType::Cure, Grade::B), nextIndex++, seedBase + 20));
    // Default-constructed, then given its descriptor by assignment, so this armor refers to the
    // caller's object and has the same one in every character.
    auto shared = fixed(std::make_shared<DM::ArmorInventoryData>(), nextIndex++, seedBase + 30);
    shared->currentGrade = Grade::A;
    shared->currentArmorType = sharedArmorType;
    c.armorInventoryData->push_back(shared);
    c.accessoryInventoryData->push_back(fixed(std::make_shared<DM::AccessoryInventoryData>(
        Acc::AccessorySlotType::Ring, Acc::AccessoryType::Legend, Acc::AccessoryAttributeType::Dark, Grade::R),
        nextIndex++, seedBase + 40));
    c.consumableInventoryData->push_back(
        fixed(std::make_shared<DM::ConsumableInventoryData>(Consumable::StarterHPPotion, 99), nextIndex++, seedBase + 50));
    c.consumableInventoryData->push_back(
        fixed(std::make_shared<DM::ConsumableInventoryData>(Consumable::WeaponChest_SR_Job, 2), nextIndex++, seedBase + 60));
    c.etcInventoryData->push_back(fixed(std::make_shared<DM::EtcInventoryData>(Etc::WeaponReinforcementScroll, 14), nextIndex++, 0));
    c.etcInventoryData->push_back(fixed(std::make_shared<DM::EtcInventoryData>(Etc::SoulStone_KingSlime, 3, Grade::S), nextIndex++, 0));

    auto skin = std::make_shared<DM::CharacterSkinData>();
    skin->skinType = CharacterSkinManagerTypes::CharacterSkinType::Zeus;
    skin->characterType = c.characterType;
    skin->isEquipped = true;
    skin->count = 2;
    skin->value = 0.75;
    c.characterSkinDataList->push_back(skin);

    c.skillDataList = std::make_shared<record::OrderedMap<SkillManagerTypes::SkillType, std::shared_ptr<DM::SkillData>>>();
    // Covers the values 0 to 41, just below the 42 that SkillType has for Length. Levels cycle
    // from 1 to 5, every third skill is unlocked, and only skill 4 has a cooldown left.
    for (int t = 0; t < 42; ++t) {
        auto skill = std::make_shared<DM::SkillData>();
        skill->currentSkillType = static_cast<SkillManagerTypes::SkillType>(t);
        skill->level = 1 + t % 5;
        skill->isUnlocked = t % 3 == 0;
        skill->remainCooltime = t == 4 ? 2.5f : 0.0f;
        (*c.skillDataList)[skill->currentSkillType] = skill;
    }
    c.skillButtonData = std::make_shared<record::OrderedMap<int, std::shared_ptr<DM::SkillButtonData>>>();
    for (int key = 1; key <= 8; ++key) {
        // Stays null for keys 3 to 8, so the map holds entries that are present but have no
        // button. Keys 1 and 2 get skill types 3 and 6.
        std::shared_ptr<DM::SkillButtonData> button;
        if (key <= 2) {
            button = std::make_shared<DM::SkillButtonData>();
            button->currentIndex = key;
            button->currentSkillType = static_cast<SkillManagerTypes::SkillType>(key * 3);
        }
        (*c.skillButtonData)[key] = button;
    }
    c.feverData = std::make_shared<record::OrderedMap<FeverManagerTypes::FeverType, std::shared_ptr<DM::FeverData>>>();
    for (int f = 0; f < 9; ++f) {
        auto fever = std::make_shared<DM::FeverData>();
        fever->feverType = static_cast<FeverManagerTypes::FeverType>(f);
        fever->count = f;
        (*c.feverData)[fever->feverType] = fever;
    }
    // The values are matched to the members by position, so reordering the members of QuestData
    // would change what this sets, possibly without a compile error.
    c.questData = std::make_shared<DM::QuestData>(DM::QuestData{40 + slot, 3.0, false, true, true});
    (*c.soulStoneData)[Etc::SoulStone_Mushroom] = 4;
    c.monsterKillCount = 900 + slot;
    auto collection = std::make_shared<DM::MonsterCollectionData>();
    collection->huntCount = 120;
    collection->isUnlocked = true;
    (*c.monsterCollectionData)[Monster::LeafSlime] = collection;
    // Five worlds with 11 dungeons each, 55 records per character. The clear rule spreads the
    // cases: slot 0 has cleared none, slot 2 has cleared 1 to 4 in each world, and slot 5 has
    // cleared all but the eleventh.
    for (int w = 0; w < 5; ++w) {
        auto list = DM::CharacterData::newList<DM::DungeonData>();
        for (int d = 1; d <= 11; ++d) {
            auto dungeon = std::make_shared<DM::DungeonData>();
            dungeon->worldType = static_cast<World>(w);
            dungeon->dungeonIndex = d;
            dungeon->isClear = d <= slot * 2;
            list->push_back(dungeon);
        }
        (*c.dungeonData)[static_cast<World>(w)] = list;
    }
    for (int floor = 1; floor <= 3; ++floor) {
        auto top = std::make_shared<DM::ChalangeTopData>();
        top->floor = floor;
        top->isClear = floor < 3;
        (*c.chalangeTopData)[floor] = top;
    }
    auto pet = std::make_shared<DM::PetData>();
    pet->petType = Monster::Mushroom;
    pet->petName = "Shroom";
    pet->level = 5;
    pet->exp = 30;
    pet->statBonusValue = 2.5;
    pet->ownBonusStatType = StatManagerTypes::StatType::GoldGain;
    pet->statDataList->push_back(StatManagerTypes::StatType::BaseHp);
    pet->statDataList->push_back(StatManagerTypes::StatType::Mana);
    c.petDataList->push_back(pet);
    // Names the pet by its type, so it has to match the petType of the entry pushed above.
    c.equippedPetType = Monster::Mushroom;
    c.petStatRandomData = std::make_shared<record::OrderedMap<Monster, DM::RandomData>>();
    (*c.petStatRandomData)[Monster::Mushroom] = DM::RandomData(seedBase + 8);
    c.totalBossRaidDataList = DM::CharacterData::newList<DM::BossRaidData>();
    c.totalBestBossRaidDataList = DM::CharacterData::newList<DM::BossRaidData>();
    for (auto boss : {Monster::KingMushroom, Monster::SteelMammoth, Monster::KingScorpion, Monster::KingHermitCrab, Monster::KingSlime}) {
        auto raid = std::make_shared<DM::BossRaidData>();
        raid->bossType = boss;
        raid->realClearCount = slot;
        c.totalBossRaidDataList->push_back(raid);
        // A new object copied from raid, not a second pointer to it, so changing a current record
        // leaves the best one as it was.
        auto best = std::make_shared<DM::BossRaidData>(*raid);
        c.totalBestBossRaidDataList->push_back(best);
    }
    c.autoSellSlotStateForCGrade = std::make_shared<record::OrderedMap<InventoryManagerTypes::InventorySlotType, bool>>();
    (*c.autoSellSlotStateForCGrade)[InventoryManagerTypes::InventorySlotType::Weapon] = true;
    (*c.autoSellSlotStateForCGrade)[InventoryManagerTypes::InventorySlotType::Armor] = false;
    (*c.autoSellSlotStateForCGrade)[InventoryManagerTypes::InventorySlotType::Accessory] = true;
    // Copies the map, so grade B starts with the same three entries as grade C but can be changed
    // alone. It has to come after the C entries are set, or the copy would lack them.
    c.autoSellSlotStateForBGrade = std::make_shared<record::OrderedMap<InventoryManagerTypes::InventorySlotType, bool>>(*c.autoSellSlotStateForCGrade);
    // 4 May 2019 is day 124 (31 + 28 + 31 + 30 + 4), the date of the account's last save.
    c.dailyQuestDayOfYear = 124;
    c.dailyQuestDataList = DM::CharacterData::newList<DM::DailyQuestData>();
    auto daily = std::make_shared<DM::DailyQuestData>();
    daily->questType = static_cast<DailyQuestManagerTypes::DailyQuestType>(1);
    daily->value = 17.0;
    c.dailyQuestDataList->push_back(daily);
}

// Six characters, every collection present.
inline std::shared_ptr<DM::GameData> fullAccount() {
    using W = WeaponManagerTypes::WeaponTypeData;
    using A = ArmorManagerTypes::ArmorTypeData;
    // What is not overwritten below carries over from the small account, such as dataVersion,
    // safeCount and lastSaveTime, so a change there also changes this record.
    auto data = smallAccount();
    data->linkedAccountId = "g12345678";
    data->lastCloudSavedTime = at(2019, 5, 3).ticks();
    data->isCanLoadFromCloud = false;
    data->canNotCloudLoadReasonCode = DM::CloudLoadErrorType::Reinforcement;
    data->diamond = 3300;
    // Drops the small account's hero together with its potion, so only the six characters built
    // below remain.
    data->characterDataList->clear();
    // Key 5 is where slots places the first character of the loop, so the character being played
    // is "Hero".
    data->currentPlayingCharacterIndex = 5;
    const auto sharedWeaponType = std::make_shared<W>(W::WeaponClassType::Sword, W::WeaponType::Legend, W::WeaponAttributeType::Destroy);
    const auto sharedArmorType = std::make_shared<A>(A::ArmorSlotType::Cape, A::ArmorType::Hero, A::ArmorAttributeType::Evade);
    // Shared by all characters and the two vaulted items; each use must advance it, or two items
    // would have the same index.
    std::int64_t nextIndex = 1;
    const char* names[] = {"Hero", "Robin", "Merlin", "Conan", "Tell", "Gandalf"};
    // Keys are slots, added out of order on purpose.
    const int slots[] = {5, 0, 3, 1, 4, 2};
    // i, not the map key, drives the contents: fillCharacter receives i, so the character under
    // key 5 has the slot 0 values and starts at level 10. slots must stay a permutation, since a
    // repeated key would replace an earlier character. The types cycle through 0, 1, 2.
    for (int i = 0; i < 6; ++i) {
        auto c = newCharacter(static_cast<CharacterManagerTypes::CharacterType>(i % 3), names[i]);
        fillCharacter(*c, i, nextIndex, sharedWeaponType, sharedArmorType);
        (*data->characterDataList)[slots[i]] = c;
    }
    // Six characters with nine items each have used 1 to 54, so this stores 55. It is set again
    // once the vault has taken two more.
    data->currentInventoryItemIdex = nextIndex;

    data->totalMedalList = DM::CharacterData::newList<DM::MedalData>();
    auto medal = std::make_shared<DM::MedalData>();
    medal->medalType = MedalManagerTypes::MedalType::Warrior;
    medal->obtainDate = at(2019, 1, 2);
    medal->isEquipped = true;
    data->totalMedalList->push_back(medal);
    data->totalUserNPCList->push_back("Bot_Amy");
    data->totalUserNPCList->push_back("Bot_Ben");
    data->maxNPCFighitingPowerData = std::make_shared<record::OrderedMap<FieldManagerTypes::FieldType, double>>();
    (*data->maxNPCFighitingPowerData)[static_cast<FieldManagerTypes::FieldType>(3)] = 15234.75;
    auto friendData = std::make_shared<DM::FriendData>();
    friendData->userName = "Bot_Amy";
    friendData->targetCallTime = at(2019, 5, 4, 13);
    data->friendList->push_back(friendData);
    data->targetOtherUserBossPartyJoinTime = at(2019, 5, 4, 14).ticks();
    data->isScreenProtectModeOn = true;
    data->isDamageTextPrintByUnit = true;
    data->safeGold = 123456.5;
    auto vaulted = std::make_shared<DM::SafeData>();
    // fixed works on the concrete weapon pointer, so the equipment seeds 9001 to 9003 are set
    // before the pointer is converted to the type of inventoryData, which also takes the
    // consumable below.
    vaulted->inventoryData = fixed(std::make_shared<DM::WeaponInventoryData>(sharedWeaponType, Grade::S), nextIndex++, 9000);
    data->safeData->push_back(vaulted);
    auto vaultedStack = std::make_shared<DM::SafeData>();
    vaultedStack->inventoryData = fixed(std::make_shared<DM::ConsumableInventoryData>(Consumable::ArmorChest_SR, 1), nextIndex++, 9100);
    data->safeData->push_back(vaultedStack);
    // Must follow the last use of nextIndex: the vaulted items took 55 and 56, which leaves 57 as
    // the next free index.
    data->currentInventoryItemIdex = nextIndex;
    data->isReceivedMainTutorialReward = true;
    data->tutorialCompleteData = std::make_shared<record::OrderedMap<TutorialManagerTypes::TutorialType, bool>>();
    // Values 0 to 26 all get an entry, the first ten true, so unfinished tutorials are stored as
    // false instead of being absent.
    for (int t = 0; t < 27; ++t) (*data->tutorialCompleteData)[static_cast<TutorialManagerTypes::TutorialType>(t)] = t < 10;
    data->achievementData =
        std::make_shared<record::OrderedMap<AchievementManagerTypes::AchievementType, std::shared_ptr<DM::AchievementData>>>();
    auto achievement = std::make_shared<DM::AchievementData>();
    achievement->achievementType = static_cast<AchievementManagerTypes::AchievementType>(2);
    achievement->value = 77.0;
    achievement->grade = 2;
    achievement->isNoticedComplete = std::make_shared<record::OrderedMap<int, bool>>();
    (*achievement->isNoticedComplete)[1] = true;
    // Left empty but not null, next to isNoticedComplete with one entry.
    achievement->isCompleted = std::make_shared<record::OrderedMap<int, bool>>();
    (*data->achievementData)[achievement->achievementType] = achievement;
    data->autoLevel = 12;
    data->autoLevelExp = 0.125;
    data->targetPostBoxIndex = 3;
    const auto sharedReward = std::make_shared<ItemManagerTypes::ItemData>(GameResourcesManagerTypes::GameResourceType::Diamond, 100);
    // Takes the title and reward by value and moves from those copies, so sharedReward is still
    // usable after the first call. An empty expiry makes a post without an end date.
    const auto makePost = [&](std::int64_t id, std::string title, std::shared_ptr<ItemManagerTypes::ItemData> reward,
                              std::optional<engine::DateTime> expiry) {
        auto post = std::make_shared<DM::PostData>();
        post->id = id;
        post->title = std::move(title);
        post->description = "MILEAGE_FOR_PURCHASE_DESCRIPTION";
        post->exqireDate = expiry;
        post->rewardData = std::move(reward);
        data->totalPostBoxDataList->push_back(post);
    };
    makePost(0, "Gift", sharedReward, at(2019, 6, 1));
    // Uses the same reward object as post 0, so the two posts refer to one record, and differs
    // from it in having no expiry.
    makePost(1, "Gift", sharedReward, std::nullopt);
    makePost(2, "Skin", std::make_shared<ItemManagerTypes::ItemData>(ItemManagerTypes::ItemType::FixedCharacterSkin,
                                                                CharacterSkinManagerTypes::CharacterSkinType::Shark, 1),
             std::nullopt);
    makePost(3, "Medal", std::make_shared<ItemManagerTypes::ItemData>(ItemManagerTypes::ItemType::Medal, MedalManagerTypes::MedalType::BlackSmith, 1),
             std::nullopt);
    // Builds the reward from one text, where the other posts pass enumerators and a count.
    makePost(4, "Sword", std::make_shared<ItemManagerTypes::ItemData>(std::string("MyWeapon:Legend:Destroy:1:0:A:None")), std::nullopt);
    data->shopProductData =
        std::make_shared<record::OrderedMap<ShopManagerTypes::ShopProductType, std::shared_ptr<DM::ShopProductData>>>();
    auto product = std::make_shared<DM::ShopProductData>();
    product->productType = ShopManagerTypes::ShopProductType::Gold30000;
    product->remainBuyCount = 4;
    (*data->shopProductData)[product->productType] = product;
    data->totalPurchasedDataList = DM::CharacterData::newList<DM::ShopPurchasedData>();
    // One payment object for both purchases; only their dates differ, 10:00 and 11:00 on 2 May.
    const auto price = std::make_shared<ShopManagerTypes::PaymentData>(ShopManagerTypes::PaymentType::Diamond, 50);
    for (int i = 0; i < 2; ++i) {
        auto purchase = std::make_shared<DM::ShopPurchasedData>();
        purchase->productType = ShopManagerTypes::ShopProductType::Gold30000;
        purchase->paymentData = price;
        purchase->purchasedDate = at(2019, 5, 2, 10 + i);
        data->totalPurchasedDataList->push_back(purchase);
    }
    data->totalPurchasedPrice = 100.0;
    // The three mileage figures agree: 30 in total is 10 used plus 20 left.
    data->totalMileage = 30;
    data->usedMileage = 10;
    data->mileage = 20;
    data->dayOfYearForRefreshDailyLimitedProduct = 124;
    data->dailyRewardTimer = 3600.5;
    data->targetDailyRewardIndex = 2;
    data->teleportLevel = 3;
    data->freeGoldTargetTimeTicks = at(2019, 5, 4, 15).ticks();
    data->freeDiamondTargetTimeTicks = at(2019, 5, 4, 16).ticks();
    data->totalLunarRewardCreateCount = 11;
    data->dailyLunarRewardCreateRewardCount = 2;
    // Day 123 is 3 May, one day before the day 124 stored for the daily products.
    data->lunarRewardLastCreateDayOfYear = 123;
    data->maxDungeonClearData = std::make_shared<DM::DungeonMaxClearData>(World::Cruzna, 11);
    data->maxChalangeTopClearIndex = 55;
    data->bossRaidMaxRankingDifficultyData = std::make_shared<record::OrderedMap<Monster, int>>();
    data->bossRaidMyRankingData = std::make_shared<record::OrderedMap<Monster, int>>();
    // The same five bosses as in the raid lists of each character; keep the two lists in step.
    for (auto boss : {Monster::KingMushroom, Monster::SteelMammoth, Monster::KingScorpion, Monster::KingHermitCrab, Monster::KingSlime}) {
        (*data->bossRaidMaxRankingDifficultyData)[boss] = 10;
        (*data->bossRaidMyRankingData)[boss] = 42;
    }
    data->bossRaidRankingRewardReceivedData = std::make_shared<record::OrderedMap<int, bool>>();
    // Only difficulty 10 is marked as received; the others are present with false.
    for (int difficulty : {1, 10, 100, 500}) (*data->bossRaidRankingRewardReceivedData)[difficulty] = difficulty == 10;
    // Each lottery stream has its own seed, 11 to 18, and the mix streams below use 21 and 22. All
    // lie under 1000, where the characters' seeds begin, so none repeats one of those.
    data->specialCharacterSkinLotteryGradeRandom.seed = 11;
    data->specialCharacterSkinLotterySkinTypeRandom.seed = 12;
    data->specialCharacterSkinLotteryCharacterTypeRandom.seed = 13;
    data->normalCharacterSkinLotteryGradeRandom.seed = 14;
    data->normalCharacterSkinLotterySkinTypeRandom.seed = 15;
    data->normalCharacterSkinLotteryCharacterTypeRandom.seed = 16;
    data->noneCharacterSkinLotterySkinTypeRandom.seed = 17;
    data->noneCharacterSkinLotteryCharacterTypeRandom.seed = 18;
    data->characterSkinMixRandomData = std::make_shared<record::OrderedMap<Grade, DM::RandomData>>();
    (*data->characterSkinMixRandomData)[Grade::A] = DM::RandomData(21);
    (*data->characterSkinMixRandomData)[Grade::C] = DM::RandomData(22);
    return data;
}

}  // namespace save_fixtures
