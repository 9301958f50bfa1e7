/*
 * Defines the records that make up the save file, from one achievement's progress up to the whole
 * account. GameData is the root and holds the characters in a map by number; CharacterData holds a
 * character's inventory, skills, quests, pets and raid results; the smaller records hang from
 * these two through shared pointers, lists and maps. Inventory records form a class tree on
 * InventoryData, so code can hold an item through the base and ask it for its real kind. A record
 * states its data twice, as members with starting values and as a VELOR_RECORD block naming them
 * for the save, and the two must be changed together.
 */
#pragma once

// The save records: the account record, the character record, the inventory records and the
// small records they hold. Field names and their order are the save format.

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/character_manager_types.h"
#include "characters/character_skin_manager_types.h"
#include "core/i18n_manager_types.h"
#include "core/record/record.h"
#include "data/data_manager.h"
#include "data/stat_manager_types.h"
#include "engine/time/date_time.h"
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
#include "world/world_manager_types.h"

// ---- records held by the account record ----

// One medal the account owns.
struct DataManager::MedalData {
    // The braces value-initialise the enum to 0, whatever enumerator that is, so a fresh record
    // does not stand for "no medal" unless the enum defines 0 that way.
    MedalManagerTypes::MedalType medalType{};
    engine::DateTime obtainDate{};
    bool isEquipped = false;

    // The quoted name is a literal of its own: renaming the struct does not change it, and
    // changing it changes the record's name in its description.
    VELOR_RECORD(MedalData, "DataManager+MedalData") {
        VELOR_FIELD(medalType);
        VELOR_FIELD(obtainDate);
        VELOR_FIELD(isEquipped);
    }
};

// One befriended simulated player.
struct DataManager::FriendData {
    // Unset (null) until a name is given.
    std::optional<std::string> userName;
    // From when the friend can be called again.
    engine::DateTime targetCallTime{};

    VELOR_RECORD(FriendData, "DataManager+FriendData") {
        VELOR_FIELD(userName);
        VELOR_FIELD(targetCallTime);
    }
};

// Progress of one achievement.
struct DataManager::AchievementData {
    AchievementManagerTypes::AchievementType achievementType{};
    // Progress is a double, so whole numbers are exact up to 2^53; grade beside it is a plain int.
    double value = 0.0;
    int grade = 0;
    // Neither of these maps is given a map object here, unlike CharacterData::soulStoneData, which
    // starts with an empty one. Make sure a map exists before inserting or looking up.
    record::MapRef<int, bool> isNoticedComplete;
    record::MapRef<int, bool> isCompleted;

    VELOR_RECORD(AchievementData, "DataManager+AchievementData") {
        VELOR_FIELD(achievementType);
        VELOR_FIELD(value);
        VELOR_FIELD(grade);
        VELOR_FIELD(isNoticedComplete);
        VELOR_FIELD(isCompleted);
    }
};

// A post kept in the save.
struct DataManager::PostData {
    std::int64_t id = 0;
    // Unset (null) until the post is filled in.
    std::optional<std::string> title;
    // Being optional, an absent description and an empty text are different states; test for
    // presence before reading the text.
    std::optional<std::string> description;
    // Absent: the post never expires.
    std::optional<engine::DateTime> exqireDate;
    // Null until a reward is set, so a post can exist without one and a reader has to test the
    // pointer first.
    std::shared_ptr<ItemManagerTypes::ItemData> rewardData;

    VELOR_RECORD(PostData, "DataManager+PostData") {
        VELOR_FIELD(id);
        VELOR_FIELD(title);
        VELOR_FIELD(description);
        VELOR_FIELD(exqireDate);
        VELOR_FIELD(rewardData);
    }
};

// The purchases left of one limited product.
struct DataManager::ShopProductData {
    ShopManagerTypes::ShopProductType productType{};
    // Counts down what is left rather than up what was bought. A fresh record therefore starts
    // with nothing left to buy until the product's limit is filled in.
    int remainBuyCount = 0;

    VELOR_RECORD(ShopProductData, "DataManager+ShopProductData") {
        VELOR_FIELD(productType);
        VELOR_FIELD(remainBuyCount);
    }
};

// One purchase.
struct DataManager::ShopPurchasedData {
    ShopManagerTypes::ShopProductType productType{};
    // Starts null; productType and purchasedDate can be read without it, the payment details
    // cannot.
    std::shared_ptr<ShopManagerTypes::PaymentData> paymentData;
    engine::DateTime purchasedDate{};

    VELOR_RECORD(ShopPurchasedData, "DataManager+ShopPurchasedData") {
        VELOR_FIELD(productType);
        VELOR_FIELD(paymentData);
        VELOR_FIELD(purchasedDate);
    }
};

// The best dungeon ever cleared.
struct DataManager::DungeonMaxClearData {
    WorldManagerTypes::WorldType worldType{};
    // DungeonData numbers its dungeons from 1 to 11, so in that numbering the starting 0 matches
    // no dungeon.
    int index = 0;

    // Has to be written out: the two-argument constructor below would otherwise remove the
    // implicit default constructor, and the record could not be created before its values are
    // known.
    DungeonMaxClearData() = default;
    DungeonMaxClearData(WorldManagerTypes::WorldType world, int dungeonIndex) : worldType(world), index(dungeonIndex) {}

    VELOR_RECORD(DungeonMaxClearData, "DataManager+DungeonMaxClearData") {
        VELOR_FIELD(worldType);
        VELOR_FIELD(index);
    }
};

// ---- inventory records ----

// The stat an awakened piece gains.
struct DataManager::AwakenData {
    // A fresh record names no stat and adds 0.0, so it is neutral until both fields are set.
    StatManagerTypes::StatType statType = StatManagerTypes::StatType::None;
    double amount = 0.0;

    VELOR_RECORD(AwakenData, "DataManager+AwakenData") {
        VELOR_FIELD(statType);
        VELOR_FIELD(amount);
    }
};

// One owned item; the base of every inventory record.
struct DataManager::InventoryData : std::enable_shared_from_this<DataManager::InventoryData> {
    // This must agree with the record's real class. The slot accessors below test it before the
    // class, so a weapon record whose slot type is left at None is returned as null by the weapon
    // accessor although the object is a weapon.
    InventoryManagerTypes::InventorySlotType currentSlotType = InventoryManagerTypes::InventorySlotType::None;
    InventoryManagerTypes::Grade currentGrade = InventoryManagerTypes::Grade::None;
    // Device UTC ticks at construction.
    std::int64_t acquiredTime = 0;
    std::int64_t itemIndex = 0;

    // Not defaulted, because construction also stamps acquiredTime over its starting 0. Copying
    // goes through the copy constructor instead and keeps the source's stamp.
    InventoryData();
    // A copy takes over itemIndex and acquiredTime, so it carries the same item number as its
    // source until it is given another. The shared ownership is not copied: the new object needs a
    // shared_ptr of its own before shared_from_this works on it. Pointer members in derived
    // records, such as awakenData, are copied as pointers, so source and copy then point to one
    // object.
    InventoryData(const InventoryData&) = default;
    InventoryData& operator=(const InventoryData&) = default;
    // Being virtual, it makes the whole tree polymorphic: a record held as InventoryData can be
    // cast at run time to its real class, and deleting it through the base runs the derived
    // destructor.
    virtual ~InventoryData() = default;

    // The record as that kind, or null; the slot accessors test the slot type first, then the class.
    std::shared_ptr<EquipmentInventoryData> currentEquipmentInventoryData();
    // A member can hand out an owning pointer to its own record because the struct derives from
    // enable_shared_from_this. That needs a record already owned by a shared_ptr: for one on the
    // stack, or still in its constructor, shared_from_this throws std::bad_weak_ptr. Callers
    // should test the result for null before using it.
    std::shared_ptr<CountableInventoryData> currentCountableInventoryData();
    std::shared_ptr<WeaponInventoryData> currentWeaponInventoryData();
    std::shared_ptr<ArmorInventoryData> currentArmorInventoryData();
    std::shared_ptr<AccessoryInventoryData> currentAccessoryInventoryData();
    std::shared_ptr<ConsumableInventoryData> currentConsumableInventoryData();
    std::shared_ptr<EtcInventoryData> currentEtcInventoryData();

    VELOR_RECORD(InventoryData, "DataManager+InventoryData") {
        VELOR_FIELD(currentSlotType);
        VELOR_FIELD(currentGrade);
        VELOR_FIELD(acquiredTime);
        VELOR_FIELD(itemIndex);
    }
};

// A weapon, armour piece or accessory.
struct DataManager::EquipmentInventoryData : DataManager::InventoryData {
    double currentExp = 0.0;
    // Levels count from 1, while reinforcement counts from 0, so a new piece is level 1 with no
    // reinforcement.
    int level = 1;
    int reinforcementLevel = 0;
    bool isEquipped = false;
    // Null until the piece has been given an awakened stat, so test it before reading the stat.
    std::shared_ptr<AwakenData> awakenData;
    EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType currentAmplificationGradeType =
        EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType::None;
    // A new piece gets its own empty list here, so it can be walked or appended to at once. The
    // elements are shared pointers: copying an element to another piece's list makes both pieces
    // refer to the same stat.
    record::ListRef<std::shared_ptr<EquipmentAmplificationManagerTypes::EquipmentAmplicationStatData>> totalAmplificationStatList =
        std::make_shared<std::vector<std::shared_ptr<EquipmentAmplificationManagerTypes::EquipmentAmplicationStatData>>>();
    // The random streams belong to the piece and are part of its saved fields, so their state is
    // kept across a save and load. A separate stream for each purpose means that drawing for one,
    // say reinforcement, does not shift the results of another, say awakening.
    RandomData reinforcementRandom;
    RandomData amplificationRandom;
    RandomData awakenRandom;
    RandomData blackSmithProtectRandom;
    RandomData blackSmithSuccessRandom;

    // Does not call seedEquipmentStreams. That method is protected, so the seeding has to come
    // from a derived class, normally while a new piece is being constructed.
    EquipmentInventoryData() = default;

    VELOR_RECORD(EquipmentInventoryData, "DataManager+EquipmentInventoryData") {
        VELOR_FIELD(currentExp);
        VELOR_FIELD(level);
        VELOR_FIELD(reinforcementLevel);
        VELOR_FIELD(isEquipped);
        VELOR_FIELD(awakenData);
        VELOR_FIELD(currentAmplificationGradeType);
        VELOR_FIELD(totalAmplificationStatList);
        VELOR_FIELD(reinforcementRandom);
        VELOR_FIELD(amplificationRandom);
        VELOR_FIELD(awakenRandom);
        VELOR_FIELD(blackSmithProtectRandom);
        VELOR_FIELD(blackSmithSuccessRandom);
        // The base is named after the record's own fields, and so it is throughout the tree. For a
        // weapon the order is currentWeaponType, then the twelve equipment fields from currentExp
        // to blackSmithSuccessRandom, then the four of InventoryData, which makes 17. Moving this
        // line up would change the saved order of every equipment kind.
        VELOR_BASE(InventoryData);
    }

protected:
    // Fresh seeds for the reinforcement, amplification and awakening streams.
    void seedEquipmentStreams();
};

// A weapon: the common equipment fields plus a descriptor that tells which weapon it is. Level,
// reinforcement and grade stay outside the descriptor, so they can change without touching it.
struct DataManager::WeaponInventoryData : DataManager::EquipmentInventoryData {
    // The descriptor can be shared. A record built from a ready descriptor points to the caller's
    // object, so a change made through either side shows in both; give the record a new descriptor
    // instead of editing a shared one.
    std::shared_ptr<WeaponManagerTypes::WeaponTypeData> currentWeaponType;

    WeaponInventoryData();
    // Takes the class, type and attribute one by one, for callers that have no descriptor at hand.
    // The grade is not part of the descriptor and is passed separately.
    WeaponInventoryData(WeaponManagerTypes::WeaponTypeData::WeaponClassType classType,
                        WeaponManagerTypes::WeaponTypeData::WeaponType weaponType,
                        WeaponManagerTypes::WeaponTypeData::WeaponAttributeType attribute, InventoryManagerTypes::Grade grade);
    // Keeps the given descriptor itself.
    WeaponInventoryData(std::shared_ptr<WeaponManagerTypes::WeaponTypeData> weaponType, InventoryManagerTypes::Grade grade);

    VELOR_RECORD(WeaponInventoryData, "DataManager+WeaponInventoryData") {
        VELOR_FIELD(currentWeaponType);
        VELOR_BASE(EquipmentInventoryData);
    }
};

// An armour piece. It is laid out like the weapon record, but has no constructor that takes a
// ready descriptor: the parts are passed separately, with the slot first.
struct DataManager::ArmorInventoryData : DataManager::EquipmentInventoryData {
    std::shared_ptr<ArmorManagerTypes::ArmorTypeData> currentArmorType;

    ArmorInventoryData();
    ArmorInventoryData(ArmorManagerTypes::ArmorTypeData::ArmorSlotType slot, ArmorManagerTypes::ArmorTypeData::ArmorType armorType,
                       ArmorManagerTypes::ArmorTypeData::ArmorAttributeType attribute, InventoryManagerTypes::Grade grade);

    VELOR_RECORD(ArmorInventoryData, "DataManager+ArmorInventoryData") {
        VELOR_FIELD(currentArmorType);
        VELOR_BASE(EquipmentInventoryData);
    }
};

// An accessory, named by slot, type and attribute. The slot alone does not fix where it is worn: a
// character has two earring places and two ring places, but one necklace place.
struct DataManager::AccessoryInventoryData : DataManager::EquipmentInventoryData {
    std::shared_ptr<AccessoryManagerTypes::AccessoryTypeData> currentAccessoryType;

    AccessoryInventoryData();
    AccessoryInventoryData(AccessoryManagerTypes::AccessoryTypeData::AccessorySlotType slot,
                           AccessoryManagerTypes::AccessoryTypeData::AccessoryType accessoryType,
                           AccessoryManagerTypes::AccessoryTypeData::AccessoryAttributeType attribute,
                           InventoryManagerTypes::Grade grade);

    VELOR_RECORD(AccessoryInventoryData, "DataManager+AccessoryInventoryData") {
        VELOR_FIELD(currentAccessoryType);
        VELOR_BASE(EquipmentInventoryData);
    }
};

// A stack of consumables or etc items.
struct DataManager::CountableInventoryData : DataManager::InventoryData {
    // A new stack is empty until a constructor or the caller sets the count. It is an int, so
    // check a sum before storing it if both stacks may be large.
    int count = 0;

    VELOR_RECORD(CountableInventoryData, "DataManager+CountableInventoryData") {
        VELOR_FIELD(count);
        VELOR_BASE(InventoryData);
    }
};

// A stack of one consumable type. The two streams are separate so that drawing an attribute does
// not move the sequence that decides a chest's main draws.
struct DataManager::ConsumableInventoryData : DataManager::CountableInventoryData {
    InventoryManagerTypes::InventoryConsumableItemType currentConsumableType = InventoryManagerTypes::InventoryConsumableItemType::None;
    // The stream of a chest's draws.
    RandomData lotteryRandom;
    // The stream of a chest's attribute draws.
    RandomData lotteryRandomForAttribute;

    ConsumableInventoryData();
    // The grade is read from the type's name.
    ConsumableInventoryData(InventoryManagerTypes::InventoryConsumableItemType type, int countValue);
    // Uses the grade as passed, for types whose name does not tell it. StarterHPPotion, for
    // example, contains no "_", so it has no second part: the constructor above gives it None,
    // while this one gives it whatever the caller chose.
    ConsumableInventoryData(InventoryManagerTypes::InventoryConsumableItemType type, int countValue, InventoryManagerTypes::Grade grade);

    // The grade named by the second "_"-separated part of the type's name, else None.
    static InventoryManagerTypes::Grade gradeFromName(InventoryManagerTypes::InventoryConsumableItemType type);

    VELOR_RECORD(ConsumableInventoryData, "DataManager+ConsumableInventoryData") {
        VELOR_FIELD(currentConsumableType);
        VELOR_FIELD(lotteryRandom);
        VELOR_FIELD(lotteryRandomForAttribute);
        VELOR_BASE(CountableInventoryData);
    }
};

// A stack of one etc item type. Unlike a consumable it carries no random streams, just the type
// and the count.
struct DataManager::EtcInventoryData : DataManager::CountableInventoryData {
    InventoryManagerTypes::InventoryEtcItemType currentEtcType = InventoryManagerTypes::InventoryEtcItemType::None;

    EtcInventoryData();
    // Leaving out the grade passes None; a caller that wants a graded item has to name the grade.
    EtcInventoryData(InventoryManagerTypes::InventoryEtcItemType type, int countValue,
                     InventoryManagerTypes::Grade grade = InventoryManagerTypes::Grade::None);

    VELOR_RECORD(EtcInventoryData, "DataManager+EtcInventoryData") {
        VELOR_FIELD(currentEtcType);
        VELOR_BASE(CountableInventoryData);
    }
};

// One vault place.
struct DataManager::SafeData {
    // Held through the base pointer, so one place can take any inventory kind, and the accessors
    // of InventoryData give back the real one. The pointer starts null, which leaves the place
    // without an item.
    std::shared_ptr<InventoryData> inventoryData;

    VELOR_RECORD(SafeData, "DataManager+SafeData") {
        VELOR_FIELD(inventoryData);
    }
};

// ---- records held by the character record ----

struct DataManager::SkillData {
    SkillManagerTypes::SkillType currentSkillType{};
    // Level and unlock are stored apart: a fresh skill is at level 0 and locked, and raising the
    // level does not by itself unlock it.
    int level = 0;
    bool isUnlocked = false;
    // Seconds of cool-down left.
    float remainCooltime = 0.0f;

    VELOR_RECORD(SkillData, "DataManager+SkillData") {
        VELOR_FIELD(currentSkillType);
        VELOR_FIELD(level);
        VELOR_FIELD(isUnlocked);
        VELOR_FIELD(remainCooltime);
    }
};

// One skill hot-key slot.
struct DataManager::SkillButtonData {
    // The slot number is stored in the record itself, so an entry still tells its slot when taken
    // out of CharacterData::skillButtonData. When an entry moves to another slot, check both this
    // number and the map key.
    int currentIndex = 0;
    SkillManagerTypes::SkillType currentSkillType{};

    VELOR_RECORD(SkillButtonData, "DataManager+SkillButtonData") {
        VELOR_FIELD(currentIndex);
        VELOR_FIELD(currentSkillType);
    }
};

// Main-quest progress.
struct DataManager::QuestData {
    int currentQuestIndex = 0;
    // Progress, completion and acceptance are separate fields. Nothing here resets them when
    // currentQuestIndex moves on, so the code that advances the quest has to do it, or the next
    // quest inherits the old progress.
    double value = 0.0;
    bool isComplete = false;
    bool isAccepted = false;
    bool isAutoPlayOn = false;

    VELOR_RECORD(QuestData, "DataManager+QuestData") {
        VELOR_FIELD(currentQuestIndex);
        VELOR_FIELD(value);
        VELOR_FIELD(isComplete);
        VELOR_FIELD(isAccepted);
        VELOR_FIELD(isAutoPlayOn);
    }
};

// Stored uses of one fever kind.
struct DataManager::FeverData {
    // The kind is stored here as well as in the key of CharacterData::feverData, so an entry read
    // by itself still tells what it counts. Keep the two the same when adding one.
    FeverManagerTypes::FeverType feverType{};
    int count = 0;

    VELOR_RECORD(FeverData, "DataManager+FeverData") {
        VELOR_FIELD(feverType);
        VELOR_FIELD(count);
    }
};

// One dungeon of one world. CharacterData keeps a list of these for each world, and list positions
// start at 0 while dungeonIndex starts at 1: in a list filled in order, dungeon 1 is at position 0
// and dungeon 11 at position 10.
struct DataManager::DungeonData {
    WorldManagerTypes::WorldType worldType{};
    // 1 to 11 within the world.
    int dungeonIndex = 0;
    bool isClear = false;

    VELOR_RECORD(DungeonData, "DataManager+DungeonData") {
        VELOR_FIELD(worldType);
        VELOR_FIELD(dungeonIndex);
        VELOR_FIELD(isClear);
    }
};

// One challenge-tower floor.
struct DataManager::ChalangeTopData {
    // Starts at 0 and is kept in the record besides the int key of CharacterData::chalangeTopData,
    // so set it explicitly when creating a floor's entry.
    int floor = 0;
    bool isClear = false;

    VELOR_RECORD(ChalangeTopData, "DataManager+ChalangeTopData") {
        VELOR_FIELD(floor);
        VELOR_FIELD(isClear);
    }
};

// The raid record of one boss.
struct DataManager::BossRaidData {
    MonsterManagerTypes::MonsterType bossType{};
    int realClearCount = 0;
    // The counter of old files, copied into realClearCount by the migration.
    int clearCount = 0;

    VELOR_RECORD(BossRaidData, "DataManager+BossRaidData") {
        VELOR_FIELD(bossType);
        VELOR_FIELD(realClearCount);
        // Has to stay listed for as long as old files are accepted: without this line their
        // counter would not be read, and the migration would have nothing to copy.
        VELOR_FIELD(clearCount);
    }
};

// Progress of one daily quest. The day the set belongs to and the reward flag for clearing it are
// in CharacterData, since they apply to the whole set and not to a single quest.
struct DataManager::DailyQuestData {
    DailyQuestManagerTypes::DailyQuestType questType{};
    double value = 0.0;
    bool isClear = false;

    VELOR_RECORD(DailyQuestData, "DataManager+DailyQuestData") {
        VELOR_FIELD(questType);
        VELOR_FIELD(value);
        VELOR_FIELD(isClear);
    }
};

// The hunting record of one monster type. It does not name the monster: the type is known just
// from the key in CharacterData::monsterCollectionData, so pass the key along when handing a
// record on.
struct DataManager::MonsterCollectionData {
    int huntCount = 0;
    bool isUnlocked = false;

    VELOR_RECORD(MonsterCollectionData, "DataManager+MonsterCollectionData") {
        VELOR_FIELD(huntCount);
        VELOR_FIELD(isUnlocked);
    }
};

// One caught pet.
struct DataManager::PetData {
    MonsterManagerTypes::MonsterType petType = MonsterManagerTypes::MonsterType::None;
    // A plain string, so an unnamed pet and one with an empty name cannot be told apart, unlike
    // FriendData::userName.
    std::string petName;
    int level = 1;
    // An int, whereas character and equipment experience are doubles, so a fractional gain is cut
    // off when it is stored here.
    int exp = 0;
    double statBonusValue = 0.0;
    // The pet's own bonus stat is a single value kept apart from statDataList. Code that sums a
    // pet's stats has to look at both.
    StatManagerTypes::StatType ownBonusStatType = StatManagerTypes::StatType::None;
    record::ListRef<StatManagerTypes::StatType> statDataList = std::make_shared<std::vector<StatManagerTypes::StatType>>();

    VELOR_RECORD(PetData, "DataManager+PetData") {
        VELOR_FIELD(petType);
        VELOR_FIELD(petName);
        VELOR_FIELD(level);
        VELOR_FIELD(exp);
        VELOR_FIELD(statBonusValue);
        VELOR_FIELD(ownBonusStatType);
        VELOR_FIELD(statDataList);
    }
};

// One skin a character owns.
struct DataManager::CharacterSkinData {
    // The most copies of one skin a record holds: a bound no draw or mix comes near, kept by the
    // load and by every count change.
    static constexpr int maxCount = 1'000'000;

    // Effects and look have a flag each, so a character can fight with the stats of one skin while
    // showing another. CharacterData's two readers each return the first entry with their flag
    // set, so if two entries carry the same flag, list order decides; clear the old flag when
    // setting a new one.
    CharacterSkinManagerTypes::CharacterSkinType skinType{};
    CharacterManagerTypes::CharacterType characterType{};
    // The skin's stat effects apply.
    bool isEquipped = false;
    // The skin's look is shown.
    bool isEquippedJustSkin = false;
    // Stays within maxCount. Two full counts add up to 2,000,000, far below the int limit, so
    // adding first and limiting afterwards does not overflow.
    int count = 0;
    double value = 0.0;

    VELOR_RECORD(CharacterSkinData, "DataManager+CharacterSkinData") {
        VELOR_FIELD(skinType);
        VELOR_FIELD(characterType);
        VELOR_FIELD(isEquipped);
        VELOR_FIELD(isEquippedJustSkin);
        VELOR_FIELD(count);
        VELOR_FIELD(value);
    }
};

// ---- the character record ----

// One character's save record: the player's characters and the simulated players.
struct DataManager::CharacterData {
    template <class T>
    using List = record::ListRef<std::shared_ptr<T>>;
    // Makes a separate empty list on each call, and the member initialisers below run for each new
    // record, so two characters do not end up with one list. List members without this
    // initialiser, such as totalBossRaidDataList, are assigned no list here and need one before
    // they are filled.
    template <class T>
    static List<T> newList() {
        return std::make_shared<std::vector<std::shared_ptr<T>>>();
    }

    // This and isOtherUser are separate flags and both start false, so a new record is marked as
    // neither until its creator sets one.
    bool isMine = false;
    bool isOtherUser = false;
    bool isAutoPlayOn = false;
    // Not necessarily the level in force: read it through currentAutoLevel. For an own character
    // with 1 here and 5 in GameData::autoLevel, that method returns 5; for a simulated player it
    // returns this field.
    int autoLevel = 1;
    double autoLevelExp = 0.0;
    // The two potion amounts start at 0.7 while hpProgress and manaProgress start at 100.0, so
    // settle the scale of each side before comparing them.
    double autoUseHPPotionAmount = 0.7;
    double autoUseManaPotionAmount = 0.7;
    FieldManagerTypes::FieldType createdField = FieldManagerTypes::FieldType::None;
    std::string characterName;
    CharacterManagerTypes::CharacterType characterType = CharacterManagerTypes::CharacterType::None;
    double hpProgress = 100.0;
    double manaProgress = 100.0;
    int jobIndex = 1;
    InventoryManagerTypes::InventoryConsumableItemType currentHPPotionType = InventoryManagerTypes::InventoryConsumableItemType::StarterHPPotion;
    InventoryManagerTypes::InventoryConsumableItemType currentManaPotionType = InventoryManagerTypes::InventoryConsumableItemType::StarterMPPotion;
    List<CharacterSkinData> characterSkinDataList = newList<CharacterSkinData>();
    std::int64_t skillPoint = 0;
    int currentSelectedSkillDexIndex = 1;
    // A map by skill type despite its name, so look skills up by key and not by position. This map
    // and skillButtonData are given no map object here.
    record::MapRef<SkillManagerTypes::SkillType, std::shared_ptr<SkillData>> skillDataList;
    record::MapRef<int, std::shared_ptr<SkillButtonData>> skillButtonData;
    std::int64_t characterLevel = 1;
    double exp = 0.0;
    // A double, so very large amounts lose single units: from 2^53, about 9.007e15, adding 1 can
    // leave the sum unchanged. diamond is a 64-bit integer and stays exact.
    double gold = 0.0;
    FieldManagerTypes::FieldType currentFieldType = FieldManagerTypes::FieldType::World_1;
    SerializableVector3 currentPosition;
    // Kept apart from currentFieldType, though both start at World_1, so going back to a lower
    // field need not lose the best one reached.
    FieldManagerTypes::FieldType bestHighFieldType = FieldManagerTypes::FieldType::World_1;
    FeverManagerTypes::FeverType currentFeverType = FeverManagerTypes::FeverType::NormalFever;
    record::MapRef<FeverManagerTypes::FeverType, std::shared_ptr<FeverData>> feverData;
    // Null in a fresh record; main-quest code needs a QuestData here before it reads progress.
    std::shared_ptr<QuestData> questData;
    // The ten worn places hold numbers, not pointers, and start at -1. They cannot start at 0,
    // because 0 is an ordinary value for an item number or a position. Wearing is also noted in
    // the piece's own isEquipped, so equipping and taking off have to update both, or the two
    // disagree after the next load.
    std::int64_t equippedWeaponDataIndex = -1;
    std::int64_t equippedHelmetDataIndex = -1;
    std::int64_t equippedArmorDataIndex = -1;
    std::int64_t equippedCapeDataIndex = -1;
    std::int64_t equippedBootsDataIndex = -1;
    std::int64_t equippedNecklaceDataIndex = -1;
    std::int64_t equippedEarringData1Index = -1;
    std::int64_t equippedEarringData2Index = -1;
    std::int64_t equippedRingData1Index = -1;
    std::int64_t equippedRingData2Index = -1;
    int inventorySlotCount = 65;
    // The five kinds are kept in separate typed lists, so a search over the whole inventory has to
    // visit all five, and a limit on slots has to add up their sizes.
    List<WeaponInventoryData> weaponInventoryData = newList<WeaponInventoryData>();
    List<ArmorInventoryData> armorInventoryData = newList<ArmorInventoryData>();
    List<AccessoryInventoryData> accessoryInventoryData = newList<AccessoryInventoryData>();
    List<ConsumableInventoryData> consumableInventoryData = newList<ConsumableInventoryData>();
    List<EtcInventoryData> etcInventoryData = newList<EtcInventoryData>();
    // Holds a 64-bit number directly for each etc item type, apart from etcInventoryData, whose
    // stacks count in int. Check the range before moving an amount from here into a stack.
    record::MapRef<InventoryManagerTypes::InventoryEtcItemType, std::int64_t> soulStoneData =
        std::make_shared<record::OrderedMap<InventoryManagerTypes::InventoryEtcItemType, std::int64_t>>();
    int monsterKillCount = 0;
    record::MapRef<MonsterManagerTypes::MonsterType, std::shared_ptr<MonsterCollectionData>> monsterCollectionData =
        std::make_shared<record::OrderedMap<MonsterManagerTypes::MonsterType, std::shared_ptr<MonsterCollectionData>>>();
    // The values are lists themselves. An entry added with a default value is assigned no list, so
    // store newList<DungeonData>() when adding a world.
    record::MapRef<WorldManagerTypes::WorldType, List<DungeonData>> dungeonData =
        std::make_shared<record::OrderedMap<WorldManagerTypes::WorldType, List<DungeonData>>>();
    record::MapRef<int, std::shared_ptr<ChalangeTopData>> chalangeTopData =
        std::make_shared<record::OrderedMap<int, std::shared_ptr<ChalangeTopData>>>();
    // Points to the pet by its type, so two pets of one type could not be told apart by this
    // field; petDataList is to be searched by petType.
    MonsterManagerTypes::MonsterType equippedPetType = MonsterManagerTypes::MonsterType::None;
    List<PetData> petDataList = newList<PetData>();
    record::MapRef<MonsterManagerTypes::MonsterType, RandomData> petStatRandomData;
    // GameData has a diamond field too. They are separate balances in the save, and changing one
    // leaves the other as it was.
    std::int64_t diamond = 0;
    I18NManagerTypes::LanguageType originLanguageType = I18NManagerTypes::LanguageType::None;
    FieldManagerTypes::FieldType targetMoveFieldType = FieldManagerTypes::FieldType::None;
    FieldManagerTypes::FieldType prevFieldType = FieldManagerTypes::FieldType::None;
    // Seconds a simulated player still walks before reaching targetMoveFieldType.
    float moveRemainTime = 0.0f;
    float huntTime = 0.0f;
    float targetHuntTime = 0.0f;
    // A DateTime, while GameData::lastSaveTime is a 64-bit integer under the same name, so the two
    // cannot be compared without converting one.
    engine::DateTime lastSaveTime{};
    engine::DateTime lastBackgroundHuntTime{};
    engine::DateTime lastSeenTime{};
    int totalBossRaidClearCount = 0;
    // A fresh record already names KingMushroom, so this value alone does not show that a raid was
    // ever started.
    MonsterManagerTypes::MonsterType lastStartedBossType = MonsterManagerTypes::MonsterType::KingMushroom;
    List<BossRaidData> totalBossRaidDataList;
    List<BossRaidData> totalBestBossRaidDataList;
    double totalTearOfGoddessValue = 0.0;
    RandomData tearOfGoddessSuccessRandom;
    bool isIgnoreAttackedMonster = true;
    bool isUseAutoSkill = true;
    bool isAutoUseFever = true;
    bool isIgnoreFieldBoss = false;
    bool isEquipmentAutoSellForCGrade = false;
    // The states per slot are stored beside the switch for the grade, not in place of it, and the
    // map is assigned no object here. B grade below has its own pair, so the two grades can be set
    // differently.
    record::MapRef<InventoryManagerTypes::InventorySlotType, bool> autoSellSlotStateForCGrade;
    bool isEquipmentAutoSellForBGrade = false;
    record::MapRef<InventoryManagerTypes::InventorySlotType, bool> autoSellSlotStateForBGrade;
    bool isAutoUseHeal = true;
    bool isAutoRebirth = true;
    // A day of the year runs from 1 to 366, so -1 equals no real day and a new character's daily
    // quests count as not yet set up for today.
    int dailyQuestDayOfYear = -1;
    bool isReceivedDailyQuestClearReward = false;
    List<DailyQuestData> dailyQuestDataList;

    CharacterData() = default;
    CharacterData(CharacterManagerTypes::CharacterType type, std::string name);

    // The auto level: the account's for an own character, else the record's.
    int currentAutoLevel() const;
    // Use this, not the autoLevel field: on an own character a direct write to the field would not
    // change what currentAutoLevel returns. The account's value is common to the own characters,
    // so setting it for one is seen by the others.
    void setCurrentAutoLevel(int value);
    // The auto-level experience, the same way.
    double currentAutoLevelExp() const;
    // Set the experience through this for the same reason, so that level and experience come from
    // the same record.
    void setCurrentAutoLevelExp(double value);
    // The first skin with stat effects applied, Normal when none is.
    CharacterSkinManagerTypes::CharacterSkinType currentEquippedSkin() const;
    // The first skin whose look is shown, Normal when none is.
    CharacterSkinManagerTypes::CharacterSkinType currentEquippedJustSkin() const;

    // Names the members above in their order of declaration. A new member needs its line here as
    // well, or it keeps its starting value after a load; inserting or moving a line changes the
    // saved order.
    VELOR_RECORD(CharacterData, "DataManager+CharacterData") {
        VELOR_FIELD(isMine);
        VELOR_FIELD(isOtherUser);
        VELOR_FIELD(isAutoPlayOn);
        VELOR_FIELD(autoLevel);
        VELOR_FIELD(autoLevelExp);
        VELOR_FIELD(autoUseHPPotionAmount);
        VELOR_FIELD(autoUseManaPotionAmount);
        VELOR_FIELD(createdField);
        VELOR_FIELD(characterName);
        VELOR_FIELD(characterType);
        VELOR_FIELD(hpProgress);
        VELOR_FIELD(manaProgress);
        VELOR_FIELD(jobIndex);
        VELOR_FIELD(currentHPPotionType);
        VELOR_FIELD(currentManaPotionType);
        VELOR_FIELD(characterSkinDataList);
        VELOR_FIELD(skillPoint);
        VELOR_FIELD(currentSelectedSkillDexIndex);
        VELOR_FIELD(skillDataList);
        VELOR_FIELD(skillButtonData);
        VELOR_FIELD(characterLevel);
        VELOR_FIELD(exp);
        VELOR_FIELD(gold);
        VELOR_FIELD(currentFieldType);
        VELOR_FIELD(currentPosition);
        VELOR_FIELD(bestHighFieldType);
        VELOR_FIELD(currentFeverType);
        VELOR_FIELD(feverData);
        VELOR_FIELD(questData);
        VELOR_FIELD(equippedWeaponDataIndex);
        VELOR_FIELD(equippedHelmetDataIndex);
        VELOR_FIELD(equippedArmorDataIndex);
        VELOR_FIELD(equippedCapeDataIndex);
        VELOR_FIELD(equippedBootsDataIndex);
        VELOR_FIELD(equippedNecklaceDataIndex);
        VELOR_FIELD(equippedEarringData1Index);
        VELOR_FIELD(equippedEarringData2Index);
        VELOR_FIELD(equippedRingData1Index);
        VELOR_FIELD(equippedRingData2Index);
        VELOR_FIELD(inventorySlotCount);
        VELOR_FIELD(weaponInventoryData);
        VELOR_FIELD(armorInventoryData);
        VELOR_FIELD(accessoryInventoryData);
        VELOR_FIELD(consumableInventoryData);
        VELOR_FIELD(etcInventoryData);
        VELOR_FIELD(soulStoneData);
        VELOR_FIELD(monsterKillCount);
        VELOR_FIELD(monsterCollectionData);
        VELOR_FIELD(dungeonData);
        VELOR_FIELD(chalangeTopData);
        VELOR_FIELD(equippedPetType);
        VELOR_FIELD(petDataList);
        VELOR_FIELD(petStatRandomData);
        VELOR_FIELD(diamond);
        VELOR_FIELD(originLanguageType);
        VELOR_FIELD(targetMoveFieldType);
        VELOR_FIELD(prevFieldType);
        VELOR_FIELD(moveRemainTime);
        VELOR_FIELD(huntTime);
        VELOR_FIELD(targetHuntTime);
        VELOR_FIELD(lastSaveTime);
        VELOR_FIELD(lastBackgroundHuntTime);
        VELOR_FIELD(lastSeenTime);
        VELOR_FIELD(totalBossRaidClearCount);
        VELOR_FIELD(lastStartedBossType);
        VELOR_FIELD(totalBossRaidDataList);
        VELOR_FIELD(totalBestBossRaidDataList);
        VELOR_FIELD(totalTearOfGoddessValue);
        VELOR_FIELD(tearOfGoddessSuccessRandom);
        VELOR_FIELD(isIgnoreAttackedMonster);
        VELOR_FIELD(isUseAutoSkill);
        VELOR_FIELD(isAutoUseFever);
        VELOR_FIELD(isIgnoreFieldBoss);
        VELOR_FIELD(isEquipmentAutoSellForCGrade);
        VELOR_FIELD(autoSellSlotStateForCGrade);
        VELOR_FIELD(isEquipmentAutoSellForBGrade);
        VELOR_FIELD(autoSellSlotStateForBGrade);
        VELOR_FIELD(isAutoUseHeal);
        VELOR_FIELD(isAutoRebirth);
        VELOR_FIELD(dailyQuestDayOfYear);
        VELOR_FIELD(isReceivedDailyQuestClearReward);
        VELOR_FIELD(dailyQuestDataList);
    }
};

// ---- the account record ----

// The account's save record: the root of the save file.
struct DataManager::GameData {
    std::string linkedAccountId;
    std::int64_t lastCloudSavedTime = 0;
    // INT_MIN is the smallest int, so an account whose version was never set compares as older
    // than any real version. Compare it, but do not subtract from it or negate it: both overflow.
    int dataVersion = INT_MIN;
    std::int64_t lastSaveTime = 0;
    int lastSavedAIPlayerIndex = 0;
    // Goes with the reason code below; the starting pair is true and None. Set both together, so
    // that a refusal has its reason and a later permission does not keep an old one.
    bool isCanLoadFromCloud = true;
    CloudLoadErrorType canNotCloudLoadReasonCode = CloudLoadErrorType::None;
    bool isAgreePrivacy = false;
    // Uses the List alias of CharacterData, which is why that struct has to be defined above this
    // one. No list is assigned here, whereas friendList starts with an empty one.
    CharacterData::List<MedalData> totalMedalList;
    std::int64_t diamond = 0;
    // A key of characterDataList; -1 = none.
    int currentPlayingCharacterIndex = -1;
    // The int is a key, not a position: keys may have gaps after a removal, so look a character up
    // by key and handle one that is not found, including the -1 of currentPlayingCharacterIndex.
    record::MapRef<int, std::shared_ptr<CharacterData>> characterDataList =
        std::make_shared<record::OrderedMap<int, std::shared_ptr<CharacterData>>>();
    // The member's spelling is also the saved field name, as with maxNPCFighitingPowerData below.
    // Renaming either one changes the save format, and existing files would no longer match it.
    std::int64_t currentInventoryItemIdex = 0;
    record::ListRef<std::string> totalUserNPCList = std::make_shared<std::vector<std::string>>();
    record::MapRef<FieldManagerTypes::FieldType, double> maxNPCFighitingPowerData;
    // A stored number, not the length of friendList: a fresh account has 20 here and an empty
    // list.
    int totalFriendCount = 20;
    CharacterData::List<FriendData> friendList = CharacterData::newList<FriendData>();
    std::int64_t targetOtherUserBossPartyJoinTime = 0;
    bool isOnWorldEntryEffect = true;
    bool isCameraShakeOn = true;
    bool isScreenProtectModeOn = false;
    bool isDamageTextOn = true;
    bool isDamageTextPrintByUnit = false;
    bool isFeverEffectOn = true;
    double safeGold = 0.0;
    // Stored separately from the length of safeData, which is assigned no list here. Code that
    // adds places has to keep the number and the list in step.
    int safeCount = 0;
    CharacterData::List<SafeData> safeData;
    bool isReceivedMainTutorialReward = false;
    record::MapRef<TutorialManagerTypes::TutorialType, bool> tutorialCompleteData;
    record::MapRef<AchievementManagerTypes::AchievementType, std::shared_ptr<AchievementData>> achievementData;
    // The auto level that currentAutoLevel returns for own characters. It belongs to the account,
    // so switching characters does not change it.
    int autoLevel = 1;
    double autoLevelExp = 0.0;
    std::int64_t targetPostBoxIndex = 0;
    CharacterData::List<PostData> totalPostBoxDataList = CharacterData::newList<PostData>();
    record::MapRef<ShopManagerTypes::ShopProductType, std::shared_ptr<ShopProductData>> shopProductData;
    CharacterData::List<ShopPurchasedData> totalPurchasedDataList;
    double totalPurchasedPrice = 0.0;
    // The three mileage figures are stored independently and nothing in the record derives one
    // from the others. If 100 were earned and 30 spent, the code making those changes would have
    // to bring all the affected figures up to date itself.
    int totalMileage = 0;
    int usedMileage = 0;
    int mileage = 0;
    // Starts at 0, which is outside the range of 1 to 366 for a day of the year, so a new account
    // matches no real day and its first check finds a change.
    int dayOfYearForRefreshDailyLimitedProduct = 0;
    // The play-time counter of the play-time reward track.
    double dailyRewardTimer = 0.0;
    int targetDailyRewardIndex = 0;
    int teleportLevel = 0;
    // A starting 0 lies before any present-day tick value, so on a new account this target time,
    // like the one for diamonds below, has already passed.
    std::int64_t freeGoldTargetTimeTicks = 0;
    std::int64_t freeDiamondTargetTimeTicks = 0;
    std::int64_t totalLunarRewardCreateCount = 0;
    std::int64_t dailyLunarRewardCreateRewardCount = 0;
    std::int64_t lunarRewardLastCreateDayOfYear = 0;
    // Null until a best dungeon is recorded; test it before comparing a new clear with it, and
    // treat null as lower than any dungeon.
    std::shared_ptr<DungeonMaxClearData> maxDungeonClearData;
    int maxChalangeTopClearIndex = 0;
    // The three raid ranking maps are assigned no object here. The first two are keyed by boss,
    // the reward flags by an int, so a key of one cannot be used in the other.
    record::MapRef<MonsterManagerTypes::MonsterType, int> bossRaidMaxRankingDifficultyData;
    record::MapRef<MonsterManagerTypes::MonsterType, int> bossRaidMyRankingData;
    record::MapRef<int, bool> bossRaidRankingRewardReceivedData;
    // Each lottery step has a stream of its own, so a draw in one lottery does not shift the
    // results of another. The special and normal lotteries have three each, for grade, skin and
    // character; the none lottery has two, with no stream for a grade. All eight are saved, so
    // their state is kept across a load.
    RandomData specialCharacterSkinLotteryGradeRandom;
    RandomData specialCharacterSkinLotterySkinTypeRandom;
    RandomData specialCharacterSkinLotteryCharacterTypeRandom;
    RandomData normalCharacterSkinLotteryGradeRandom;
    RandomData normalCharacterSkinLotterySkinTypeRandom;
    RandomData normalCharacterSkinLotteryCharacterTypeRandom;
    RandomData noneCharacterSkinLotterySkinTypeRandom;
    RandomData noneCharacterSkinLotteryCharacterTypeRandom;
    // One stream for each grade, so mixing skins of one grade does not move the sequence of
    // another.
    record::MapRef<InventoryManagerTypes::Grade, RandomData> characterSkinMixRandomData;

    // Lists the members above in the order they are declared. Nested records are reached through
    // their fields, so a change to CharacterData or an inventory record also changes what is saved
    // from here.
    VELOR_RECORD(GameData, "DataManager+GameData") {
        VELOR_FIELD(linkedAccountId);
        VELOR_FIELD(lastCloudSavedTime);
        VELOR_FIELD(dataVersion);
        VELOR_FIELD(lastSaveTime);
        VELOR_FIELD(lastSavedAIPlayerIndex);
        VELOR_FIELD(isCanLoadFromCloud);
        VELOR_FIELD(canNotCloudLoadReasonCode);
        VELOR_FIELD(isAgreePrivacy);
        VELOR_FIELD(totalMedalList);
        VELOR_FIELD(diamond);
        VELOR_FIELD(currentPlayingCharacterIndex);
        VELOR_FIELD(characterDataList);
        VELOR_FIELD(currentInventoryItemIdex);
        VELOR_FIELD(totalUserNPCList);
        VELOR_FIELD(maxNPCFighitingPowerData);
        VELOR_FIELD(totalFriendCount);
        VELOR_FIELD(friendList);
        VELOR_FIELD(targetOtherUserBossPartyJoinTime);
        VELOR_FIELD(isOnWorldEntryEffect);
        VELOR_FIELD(isCameraShakeOn);
        VELOR_FIELD(isScreenProtectModeOn);
        VELOR_FIELD(isDamageTextOn);
        VELOR_FIELD(isDamageTextPrintByUnit);
        VELOR_FIELD(isFeverEffectOn);
        VELOR_FIELD(safeGold);
        VELOR_FIELD(safeCount);
        VELOR_FIELD(safeData);
        VELOR_FIELD(isReceivedMainTutorialReward);
        VELOR_FIELD(tutorialCompleteData);
        VELOR_FIELD(achievementData);
        VELOR_FIELD(autoLevel);
        VELOR_FIELD(autoLevelExp);
        VELOR_FIELD(targetPostBoxIndex);
        VELOR_FIELD(totalPostBoxDataList);
        VELOR_FIELD(shopProductData);
        VELOR_FIELD(totalPurchasedDataList);
        VELOR_FIELD(totalPurchasedPrice);
        VELOR_FIELD(totalMileage);
        VELOR_FIELD(usedMileage);
        VELOR_FIELD(mileage);
        VELOR_FIELD(dayOfYearForRefreshDailyLimitedProduct);
        VELOR_FIELD(dailyRewardTimer);
        VELOR_FIELD(targetDailyRewardIndex);
        VELOR_FIELD(teleportLevel);
        VELOR_FIELD(freeGoldTargetTimeTicks);
        VELOR_FIELD(freeDiamondTargetTimeTicks);
        VELOR_FIELD(totalLunarRewardCreateCount);
        VELOR_FIELD(dailyLunarRewardCreateRewardCount);
        VELOR_FIELD(lunarRewardLastCreateDayOfYear);
        VELOR_FIELD(maxDungeonClearData);
        VELOR_FIELD(maxChalangeTopClearIndex);
        VELOR_FIELD(bossRaidMaxRankingDifficultyData);
        VELOR_FIELD(bossRaidMyRankingData);
        VELOR_FIELD(bossRaidRankingRewardReceivedData);
        VELOR_FIELD(specialCharacterSkinLotteryGradeRandom);
        VELOR_FIELD(specialCharacterSkinLotterySkinTypeRandom);
        VELOR_FIELD(specialCharacterSkinLotteryCharacterTypeRandom);
        VELOR_FIELD(normalCharacterSkinLotteryGradeRandom);
        VELOR_FIELD(normalCharacterSkinLotterySkinTypeRandom);
        VELOR_FIELD(normalCharacterSkinLotteryCharacterTypeRandom);
        VELOR_FIELD(noneCharacterSkinLotterySkinTypeRandom);
        VELOR_FIELD(noneCharacterSkinLotteryCharacterTypeRandom);
        VELOR_FIELD(characterSkinMixRandomData);
    }
};

// Their descriptions are built once, in save_records.cpp.
VELOR_RECORD_EXTERN(DataManager::MedalData);
// A record added above needs its own line in this list, after the full definition of the type,
// together with its description in save_records.cpp.
VELOR_RECORD_EXTERN(DataManager::FriendData);
VELOR_RECORD_EXTERN(DataManager::AchievementData);
VELOR_RECORD_EXTERN(DataManager::PostData);
VELOR_RECORD_EXTERN(DataManager::ShopProductData);
VELOR_RECORD_EXTERN(DataManager::ShopPurchasedData);
VELOR_RECORD_EXTERN(DataManager::DungeonMaxClearData);
VELOR_RECORD_EXTERN(DataManager::AwakenData);
VELOR_RECORD_EXTERN(DataManager::InventoryData);
// Derived records are listed one by one beside their bases: the line for InventoryData does not
// stand in for the seven kinds built on it.
VELOR_RECORD_EXTERN(DataManager::EquipmentInventoryData);
VELOR_RECORD_EXTERN(DataManager::WeaponInventoryData);
VELOR_RECORD_EXTERN(DataManager::ArmorInventoryData);
VELOR_RECORD_EXTERN(DataManager::AccessoryInventoryData);
VELOR_RECORD_EXTERN(DataManager::CountableInventoryData);
VELOR_RECORD_EXTERN(DataManager::ConsumableInventoryData);
VELOR_RECORD_EXTERN(DataManager::EtcInventoryData);
VELOR_RECORD_EXTERN(DataManager::SafeData);
VELOR_RECORD_EXTERN(DataManager::SkillData);
VELOR_RECORD_EXTERN(DataManager::SkillButtonData);
VELOR_RECORD_EXTERN(DataManager::QuestData);
VELOR_RECORD_EXTERN(DataManager::FeverData);
VELOR_RECORD_EXTERN(DataManager::DungeonData);
VELOR_RECORD_EXTERN(DataManager::ChalangeTopData);
VELOR_RECORD_EXTERN(DataManager::BossRaidData);
VELOR_RECORD_EXTERN(DataManager::DailyQuestData);
VELOR_RECORD_EXTERN(DataManager::MonsterCollectionData);
VELOR_RECORD_EXTERN(DataManager::PetData);
VELOR_RECORD_EXTERN(DataManager::CharacterSkinData);
VELOR_RECORD_EXTERN(DataManager::CharacterData);
VELOR_RECORD_EXTERN(DataManager::GameData);
