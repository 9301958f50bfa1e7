#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/character_manager_types.h"
#include "core/game_manager_types.h"
#include "core/record/record.h"
#include "core/singleton.h"
#include "data/stat_manager_types.h"
#include "items/accessory_manager_types.h"
#include "items/armor_manager_types.h"
#include "items/drop_item_manager_types.h"
#include "items/inventory_manager_types.h"
#include "items/item_manager_types.h"
#include "items/weapon_manager_types.h"
#include "modes/achievement_manager_types.h"
#include "modes/fever_manager_types.h"
#include "modes/npc_manager_types.h"
#include "modes/quest_type.h"
#include "monsters/monster_manager_types.h"
#include "skills/skill_manager_types.h"
#include "units/unit_stat_data.h"
#include "world/field_manager_types.h"
#include "world/world_manager_types.h"

namespace nrbf {
class Registry;
}

namespace balance {

// Map keys compared by identity: the equipment tables keep one entry per grade under equal
// descriptors, so their keys must never merge.
template <class T>
struct IdentityHash {
    std::size_t operator()(const std::shared_ptr<T>& p) const { return std::hash<const T*>{}(p.get()); }
};
template <class T>
struct IdentityEqual {
    bool operator()(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) const { return a.get() == b.get(); }
};

// An ordered list of key-row pairs stored as a map; lookups scan it by value.
template <class K, class V>
using KeyRowList =
    std::shared_ptr<record::OrderedMap<std::shared_ptr<K>, std::shared_ptr<V>, IdentityHash<K>, IdentityEqual<K>>>;

}  // namespace balance

// The balance tables: loaded once from the resource "BalanceData" and read through the lookups.
class BalanceManager : public Singleton<BalanceManager> {
    VELOR_CLASS(BalanceManager)
public:
    using StatData = UnitStatData;
    using Grade = InventoryManagerTypes::Grade;
    template <class T>
    using Ptr = std::shared_ptr<T>;

    // The base stats of a class.
    struct UnitData {
        Ptr<StatData> unitBaseStat;

        VELOR_RECORD(UnitData, "BalanceManager+UnitData") { VELOR_FIELD(unitBaseStat); }
    };

    // One reward definition.
    struct ItemRewardData {
        std::string id;
        InventoryManagerTypes::ItemRewardType rewardType = InventoryManagerTypes::ItemRewardType::None;
        double rewardValue = 0.0;
        std::int32_t targetLevel = -1;
        InventoryManagerTypes::InventoryConsumableItemType consumableType = InventoryManagerTypes::InventoryConsumableItemType::None;
        InventoryManagerTypes::InventoryEtcItemType etcType = InventoryManagerTypes::InventoryEtcItemType::None;
        // The equipment code strings of the equipment reward types; unset (null) for the others.
        std::optional<std::string> weaponDataString;
        std::optional<std::string> armorDataString;
        std::optional<std::string> accessoryDataString;

        VELOR_RECORD(ItemRewardData, "BalanceManager+ItemRewardData") {
            VELOR_FIELD(id);
            VELOR_FIELD(rewardType);
            VELOR_FIELD(rewardValue);
            VELOR_FIELD(targetLevel);
            VELOR_FIELD(consumableType);
            VELOR_FIELD(etcType);
            VELOR_FIELD(weaponDataString);
            VELOR_FIELD(armorDataString);
            VELOR_FIELD(accessoryDataString);
        }
    };

    using RewardTable = record::MapRef<std::string, Ptr<ItemRewardData>>;
    using IdList = record::ListRef<std::string>;

    // One main-quest row.
    struct QuestData {
        std::int32_t questIndex = 0;
        std::int64_t questRequireLevel = 0;
        NPCManagerTypes::NPCType clientNpcType = NPCManagerTypes::NPCType::None;
        QuestType questType = QuestType::None;
        double questCompleteValue = 0.0;
        FieldManagerTypes::FieldType fixedNPCFieldType = FieldManagerTypes::FieldType::None;
        bool isTargetIsMe = false;
        NPCManagerTypes::NPCType targetNPCType = NPCManagerTypes::NPCType::None;
        FieldManagerTypes::FieldType targetFieldType = FieldManagerTypes::FieldType::None;
        MonsterManagerTypes::MonsterType targetMonsterType = MonsterManagerTypes::MonsterType::None;
        InventoryManagerTypes::InventoryEtcItemType targetEtcItemType = InventoryManagerTypes::InventoryEtcItemType::None;
        InventoryManagerTypes::InventoryConsumableItemType targetConsumableItemType =
            InventoryManagerTypes::InventoryConsumableItemType::None;
        IdList rewardIDList = std::make_shared<std::vector<std::string>>();

        // The reward rows of rewardIDList, built on first use; null for an absent or empty list.
        RewardTable currentRewardDataList();

    private:
        RewardTable m_currentRewardDataList;

    public:
        VELOR_RECORD(QuestData, "BalanceManager+QuestData") {
            VELOR_FIELD(questIndex);
            VELOR_FIELD(questRequireLevel);
            VELOR_FIELD(clientNpcType);
            VELOR_FIELD(questType);
            VELOR_FIELD(questCompleteValue);
            VELOR_FIELD(fixedNPCFieldType);
            VELOR_FIELD(isTargetIsMe);
            VELOR_FIELD(targetNPCType);
            VELOR_FIELD(targetFieldType);
            VELOR_FIELD(targetMonsterType);
            VELOR_FIELD(targetEtcItemType);
            VELOR_FIELD(targetConsumableItemType);
            VELOR_FIELD(rewardIDList);
            VELOR_PRIVATE_FIELD(m_currentRewardDataList);
        }
    };

    // One entry of a drop table.
    struct ItemDropChanceData {
        Ptr<DropItemManagerTypes::DropItemDataType> dropItemType;
        double dropChance = 0.0;

        VELOR_RECORD(ItemDropChanceData, "BalanceManager+ItemDropChanceData") {
            VELOR_FIELD(dropItemType);
            VELOR_FIELD(dropChance);
        }
    };

    using DropTable = record::ListRef<Ptr<ItemDropChanceData>>;

    // A monster kind's base stats and experience.
    struct MonsterData {
        Ptr<StatData> statData;
        double baseExp = 0.0;

        VELOR_RECORD(MonsterData, "BalanceManager+MonsterData") {
            VELOR_FIELD(statData);
            VELOR_FIELD(baseExp);
        }
    };

    // The base stats of one equipment kind and grade.
    struct EquipmentData {
        Grade grade = Grade::None;
        Ptr<StatData> statData;
        Ptr<StatData> attributeStatData;

        VELOR_RECORD(EquipmentData, "BalanceManager+EquipmentData") {
            VELOR_FIELD(grade);
            VELOR_FIELD(statData);
            VELOR_FIELD(attributeStatData);
        }
    };

    // The bonus of one piece count of a set, per grade.
    struct SetEffectData {
        std::int32_t setIndex = 0;
        record::MapRef<Grade, Ptr<StatData>> statData;

        VELOR_RECORD(SetEffectData, "BalanceManager+SetEffectData") {
            VELOR_FIELD(setIndex);
            VELOR_FIELD(statData);
        }
    };

    using SetEffectTable = record::MapRef<std::int32_t, Ptr<SetEffectData>>;

    // The cost of promoting to a grade.
    struct PromotionData {
        Grade grade = Grade::None;
        std::int32_t promotionStoneRequireCount = 0;
        double promotionPrice = 0.0;

        VELOR_RECORD(PromotionData, "BalanceManager+PromotionData") {
            VELOR_FIELD(grade);
            VELOR_FIELD(promotionStoneRequireCount);
            VELOR_FIELD(promotionPrice);
        }
    };

    // One reinforcement level.
    struct ReinforcementData {
        std::int32_t reinforcementLevel = 0;
        std::int32_t requireScrollCount = 0;
        double reinforcementPrice = 0.0;
        double successChance = 0.0;
        std::int64_t protectDecreaseReinforcementLevelPrice = 0;

        VELOR_RECORD(ReinforcementData, "BalanceManager+ReinforcementData") {
            VELOR_FIELD(reinforcementLevel);
            VELOR_FIELD(requireScrollCount);
            VELOR_FIELD(reinforcementPrice);
            VELOR_FIELD(successChance);
            VELOR_FIELD(protectDecreaseReinforcementLevelPrice);
        }
    };

    // The stat a soul stone grows and its growth rules.
    struct SoulStoneStatData {
        InventoryManagerTypes::InventoryEtcItemType currentSoultStoneType = InventoryManagerTypes::InventoryEtcItemType::None;
        Grade soulStoneGrade = Grade::None;
        StatManagerTypes::StatType statType = StatManagerTypes::StatType::None;
        double increaseValue = 0.0;
        double reinforcementChance = 0.0;
        std::int64_t projectPrice = 0;
        std::int64_t maxLevel = 0;

        VELOR_RECORD(SoulStoneStatData, "BalanceManager+SoulStoneStatData") {
            VELOR_FIELD(currentSoultStoneType);
            VELOR_FIELD(soulStoneGrade);
            VELOR_FIELD(statType);
            VELOR_FIELD(increaseValue);
            VELOR_FIELD(reinforcementChance);
            VELOR_FIELD(projectPrice);
            VELOR_FIELD(maxLevel);
        }
    };

    // One skill's costs and values.
    struct SkillData {
        // A value at level 1 and its growth per level.
        struct SkillValueData {
            double baseValue = 0.0;
            double increaseValue = 0.0;

            VELOR_VALUE_RECORD(SkillValueData, "BalanceManager+SkillData+SkillValueData") {
                VELOR_FIELD(baseValue);
                VELOR_FIELD(increaseValue);
            }
        };

        SkillManagerTypes::SkillType skillType = SkillManagerTypes::SkillType::None;
        CharacterManagerTypes::CharacterType usingCharacterType = CharacterManagerTypes::CharacterType::None;
        std::int32_t jobIndex = 0;
        SkillManagerTypes::SkillCastType castType = SkillManagerTypes::SkillCastType::None;
        double unlockPrice = 0.0;
        std::int64_t skillPoint = 0;
        std::int32_t maxLevel = 0;
        bool isPercentMana = false;
        double manaCost = 0.0;
        float cooltime = 0.0f;
        SkillValueData firstSkillValue;
        SkillValueData secondSkillValue;

        VELOR_RECORD(SkillData, "BalanceManager+SkillData") {
            VELOR_FIELD(skillType);
            VELOR_FIELD(usingCharacterType);
            VELOR_FIELD(jobIndex);
            VELOR_FIELD(castType);
            VELOR_FIELD(unlockPrice);
            VELOR_FIELD(skillPoint);
            VELOR_FIELD(maxLevel);
            VELOR_FIELD(isPercentMana);
            VELOR_FIELD(manaCost);
            VELOR_FIELD(cooltime);
            VELOR_FIELD(firstSkillValue);
            VELOR_FIELD(secondSkillValue);
        }
    };

    // One dungeon of a world.
    struct DungeonData {
        WorldManagerTypes::WorldType worldType = WorldManagerTypes::WorldType::None;
        std::int32_t dungeonIndex = 0;
        record::ListRef<MonsterManagerTypes::MonsterType> normalMonsterTypeList;
        MonsterManagerTypes::MonsterType bossMonsterType = MonsterManagerTypes::MonsterType::None;
        std::int32_t normalMonsterLevel = 0;
        std::int32_t bossMonsterLevel = 0;
        Ptr<StatData> dungeonStatData;
        IdList firstClearRewardIDList = std::make_shared<std::vector<std::string>>();
        RewardTable _currentFirstClearRewardDataList;

        // The reward rows of firstClearRewardIDList, built on first use; null for an absent or empty list.
        RewardTable currentFirstClearRewardDataList();

        VELOR_RECORD(DungeonData, "BalanceManager+DungeonData") {
            VELOR_FIELD(worldType);
            VELOR_FIELD(dungeonIndex);
            VELOR_FIELD(normalMonsterTypeList);
            VELOR_FIELD(bossMonsterType);
            VELOR_FIELD(normalMonsterLevel);
            VELOR_FIELD(bossMonsterLevel);
            VELOR_FIELD(dungeonStatData);
            VELOR_FIELD(firstClearRewardIDList);
            VELOR_FIELD(_currentFirstClearRewardDataList);
        }
    };

    // One challenge-tower floor.
    struct ChalangeTopData {
        std::int32_t floor = 0;
        std::int32_t monsterCountPerWave = 0;
        std::int32_t totalWave = 0;
        record::ListRef<std::int32_t> miniBossSpawnWave;
        record::ListRef<MonsterManagerTypes::MonsterType> normalMonsterTypeList;
        MonsterManagerTypes::MonsterType bossMonsterType = MonsterManagerTypes::MonsterType::None;
        double increaseMonsterStatPerWave = 0.0;
        std::int32_t normalMonsterLevel = 0;
        std::int32_t bossMonsterLevel = 0;
        Ptr<StatData> chalangeTopStatData;
        IdList clearRewardIDList = std::make_shared<std::vector<std::string>>();
        RewardTable _currentClearRewardDataList;

        // The reward rows of clearRewardIDList, built on first use; null for an absent or empty list.
        RewardTable currentClearRewardDataList();

        VELOR_RECORD(ChalangeTopData, "BalanceManager+ChalangeTopData") {
            VELOR_FIELD(floor);
            VELOR_FIELD(monsterCountPerWave);
            VELOR_FIELD(totalWave);
            VELOR_FIELD(miniBossSpawnWave);
            VELOR_FIELD(normalMonsterTypeList);
            VELOR_FIELD(bossMonsterType);
            VELOR_FIELD(increaseMonsterStatPerWave);
            VELOR_FIELD(normalMonsterLevel);
            VELOR_FIELD(bossMonsterLevel);
            VELOR_FIELD(chalangeTopStatData);
            VELOR_FIELD(clearRewardIDList);
            VELOR_FIELD(_currentClearRewardDataList);
        }
    };

    // A stat a pet can have.
    struct PetStatData {
        StatManagerTypes::StatType statType = StatManagerTypes::StatType::None;
        double statBaseValue = 0.0;
        double statValuePerLevel = 0.0;
        double ownBonusStatBaseValue = 0.0;
        double ownBonusStatValuePerLevel = 0.0;

        VELOR_RECORD(PetStatData, "BalanceManager+PetStatData") {
            VELOR_FIELD(statType);
            VELOR_FIELD(statBaseValue);
            VELOR_FIELD(statValuePerLevel);
            VELOR_FIELD(ownBonusStatBaseValue);
            VELOR_FIELD(ownBonusStatValuePerLevel);
        }
    };

    // One fever kind.
    struct FeverData {
        FeverManagerTypes::FeverType feverType = FeverManagerTypes::FeverType::None;
        double feverValue = 0.0;
        float duration = 0.0f;
        std::int32_t requireFeverValue = 0;

        VELOR_RECORD(FeverData, "BalanceManager+FeverData") {
            VELOR_FIELD(feverType);
            VELOR_FIELD(feverValue);
            VELOR_FIELD(duration);
            VELOR_FIELD(requireFeverValue);
        }
    };

    // One raid boss.
    struct BossRaidData {
        MonsterManagerTypes::MonsterType bossType = MonsterManagerTypes::MonsterType::None;
        Ptr<StatData> bossStatData;
        double baseExp = 0.0;

        VELOR_RECORD(BossRaidData, "BalanceManager+BossRaidData") {
            VELOR_FIELD(bossType);
            VELOR_FIELD(bossStatData);
            VELOR_FIELD(baseExp);
        }
    };

    // One achievement's goals and scores.
    struct AchievementData {
        AchievementManagerTypes::AchievementType achievementType = AchievementManagerTypes::AchievementType::None;
        double goalValue1 = 0.0;
        double goalValue2 = 0.0;
        double goalValue3 = 0.0;
        std::int32_t totalGrade = 0;
        std::int32_t baseScore = 0;
        std::int32_t increaseScore = 0;

        VELOR_RECORD(AchievementData, "BalanceManager+AchievementData") {
            VELOR_FIELD(achievementType);
            VELOR_FIELD(goalValue1);
            VELOR_FIELD(goalValue2);
            VELOR_FIELD(goalValue3);
            VELOR_FIELD(totalGrade);
            VELOR_FIELD(baseScore);
            VELOR_FIELD(increaseScore);
        }
    };

    // A stat an awakening can roll and its range.
    struct AwakenData {
        StatManagerTypes::StatType statType = StatManagerTypes::StatType::None;
        double minValue = 0.0;
        double maxValue = 0.0;

        VELOR_RECORD(AwakenData, "BalanceManager+AwakenData") {
            VELOR_FIELD(statType);
            VELOR_FIELD(minValue);
            VELOR_FIELD(maxValue);
        }
    };

    using WeaponTable = balance::KeyRowList<WeaponManagerTypes::WeaponTypeData, EquipmentData>;
    using ArmorTable = balance::KeyRowList<ArmorManagerTypes::ArmorTypeData, EquipmentData>;
    using AccessoryTable = balance::KeyRowList<AccessoryManagerTypes::AccessoryTypeData, EquipmentData>;
    using DungeonTable = record::MapRef<std::int32_t, Ptr<DungeonData>>;

    // Every table, in the order of the stored form.
    struct BalanceData {
        RewardTable itemRewardDataList;
        record::MapRef<std::int32_t, Ptr<QuestData>> questDataDictionary;
        DropTable normalMonsterItemDropChanceData;
        DropTable miniBossItemDropChanceData;
        DropTable bossItemDropChanceData;
        record::MapRef<CharacterManagerTypes::CharacterType, Ptr<UnitData>> characterBaseData;
        record::MapRef<MonsterManagerTypes::MonsterType, Ptr<MonsterData>> monsterBaseData;
        WeaponTable weaponBaseData;
        ArmorTable armorBaseData;
        record::MapRef<ArmorManagerTypes::ArmorTypeData::ArmorType, SetEffectTable> armorTypeSetEffectData;
        record::MapRef<ArmorManagerTypes::ArmorTypeData::ArmorAttributeType, SetEffectTable> armorAttributeTypeSetEffectData;
        AccessoryTable accessoryBaseData;
        record::MapRef<AccessoryManagerTypes::AccessoryTypeData::AccessoryType, SetEffectTable> accessoryTypeSetEffectData;
        record::MapRef<AccessoryManagerTypes::AccessoryTypeData::AccessoryAttributeType, SetEffectTable>
            accessoryAttributeTypeSetEffectData;
        record::MapRef<Grade, Ptr<PromotionData>> promotionBaseData;
        record::MapRef<std::int32_t, Ptr<ReinforcementData>> reinforcementData;
        record::MapRef<InventoryManagerTypes::InventoryEtcItemType, Ptr<SoulStoneStatData>> soultStoneStatData;
        record::MapRef<SkillManagerTypes::SkillType, Ptr<SkillData>> skillData;
        record::MapRef<WorldManagerTypes::WorldType, DungeonTable> dungeonBaseData;
        record::MapRef<std::int32_t, Ptr<ChalangeTopData>> chalangeTopBaseData;
        record::MapRef<StatManagerTypes::StatType, Ptr<PetStatData>> petStatData;
        record::MapRef<FeverManagerTypes::FeverType, Ptr<FeverData>> feverData;
        record::MapRef<MonsterManagerTypes::MonsterType, Ptr<BossRaidData>> bossRaidData;
        record::MapRef<MonsterManagerTypes::MonsterType, DropTable> bossRaidDropData;
        record::MapRef<AchievementManagerTypes::AchievementType, Ptr<AchievementData>> achievementData;
        record::ListRef<Ptr<AwakenData>> awakenData;

        VELOR_RECORD(BalanceData, "BalanceManager+BalanceData") {
            VELOR_FIELD(itemRewardDataList);
            VELOR_FIELD(questDataDictionary);
            VELOR_FIELD(normalMonsterItemDropChanceData);
            VELOR_FIELD(miniBossItemDropChanceData);
            VELOR_FIELD(bossItemDropChanceData);
            VELOR_FIELD(characterBaseData);
            VELOR_FIELD(monsterBaseData);
            VELOR_FIELD(weaponBaseData);
            VELOR_FIELD(armorBaseData);
            VELOR_FIELD(armorTypeSetEffectData);
            VELOR_FIELD(armorAttributeTypeSetEffectData);
            VELOR_FIELD(accessoryBaseData);
            VELOR_FIELD(accessoryTypeSetEffectData);
            VELOR_FIELD(accessoryAttributeTypeSetEffectData);
            VELOR_FIELD(promotionBaseData);
            VELOR_FIELD(reinforcementData);
            VELOR_FIELD(soultStoneStatData);
            VELOR_FIELD(skillData);
            VELOR_FIELD(dungeonBaseData);
            VELOR_FIELD(chalangeTopBaseData);
            VELOR_FIELD(petStatData);
            VELOR_FIELD(feverData);
            VELOR_FIELD(bossRaidData);
            VELOR_FIELD(bossRaidDropData);
            VELOR_FIELD(achievementData);
            VELOR_FIELD(awakenData);
        }
    };

    // True once the tables were read.
    static inline bool isLoaded = false;
    // Guards against a second load while one runs.
    static inline bool isLoading = false;
    // The version of the tables, shown after "bv" in the version texts.
    static inline std::int32_t dataVersion = 1;

    // The name of the resource that holds the tables.
    static constexpr const char* kResourceName = "BalanceData";

    // Registers every balance record type for reading.
    static void registerBalanceRecords(nrbf::Registry& registry);
    // The tables of a resource text (Base64 of the record byte form), or null with the reason.
    static Ptr<BalanceData> readBalanceData(std::string_view text, std::string& reason);
    // The resource text of the tables.
    static std::string writeBalanceData(const Ptr<BalanceData>& data);

    // Loads the tables and calls loadingEndAction; false, with an error dialog that quits the
    // game, when the resource is missing or damaged. Ignored while a load runs.
    bool startLoadBalanceDataFromDocs(std::function<void()> loadingEndAction);
    // Why the last load failed; empty after a good one.
    static const std::string& loadError();

    // The loaded tables; before the load an empty record (all tables absent) is stored and returned.
    static Ptr<BalanceData> currentBalanceData();

    // ---- lookups: each gives null when the tables, the table or the key are absent ----

    // A copy of the class's base stats.
    static Ptr<StatData> getCharacterBaseStatData(CharacterManagerTypes::CharacterType characterType);
    static Ptr<UnitData> getCharacterBaseData(CharacterManagerTypes::CharacterType characterType);
    static Ptr<QuestData> getQuestData(std::int32_t questIndex);
    static Ptr<ItemRewardData> getItemRewardData(const std::string& id);
    // The field-mode monster data.
    static Ptr<MonsterData> getMonsterBaseData(MonsterManagerTypes::MonsterType monsterType);
    // A new copy of the kind's row with the stats of the game mode put in.
    static Ptr<MonsterData> getMonsterBaseData(MonsterManagerTypes::MonsterType monsterType, GameManagerTypes::GameModeType gameMode,
                                               WorldManagerTypes::WorldType dungeonWorldType, std::int32_t dungeonIndex,
                                               std::int32_t chalangeTopFloor, std::int32_t wave,
                                               MonsterManagerTypes::MonsterType bossType, std::int32_t clearCount);
    // The raid-boss data for a clear count.
    static Ptr<MonsterData> getMonsterBaseData(MonsterManagerTypes::MonsterType bossType, std::int32_t clearCount);
    static Ptr<DungeonData> getDungeonData(WorldManagerTypes::WorldType worldType, std::int32_t dungeonIndex);
    static Ptr<ChalangeTopData> getChalangeTopData(std::int32_t floor);
    static Ptr<BossRaidData> getBossRaidData(MonsterManagerTypes::MonsterType bossType);
    // The first row whose descriptor equals the kind field by field and whose grade matches.
    static Ptr<EquipmentData> getWeaponBaseData(const WeaponManagerTypes::WeaponTypeData& type, Grade grade);
    static Ptr<EquipmentData> getArmorBaseData(const ArmorManagerTypes::ArmorTypeData& type, Grade grade);
    static Ptr<EquipmentData> getAccessoryBaseData(const AccessoryManagerTypes::AccessoryTypeData& type, Grade grade);
    static Ptr<PromotionData> getPromotionData(Grade grade);
    // The row of min(level, number of rows).
    static Ptr<ReinforcementData> getReinforcementData(std::int32_t reinforcementLevel);
    static Ptr<SoulStoneStatData> getSoulStoneStatData(InventoryManagerTypes::InventoryEtcItemType soulStoneType);
    static Ptr<SkillData> getSkillData(SkillManagerTypes::SkillType skillType);
    // A new list of the stats with a pet row, in the table's order.
    static record::ListRef<StatManagerTypes::StatType> getTotalPetStatList();
    static Ptr<PetStatData> getPetStatData(StatManagerTypes::StatType statType);
    static Ptr<FeverData> getFeverData(FeverManagerTypes::FeverType feverType);
    static DropTable getBossRaidDropData(MonsterManagerTypes::MonsterType bossType);
    // The table must hold every achievement; a missing row is logged.
    static Ptr<AchievementData> getAchievementData(AchievementManagerTypes::AchievementType achievementType);

private:
    Ptr<BalanceData> m_currentBalanceData;
};

// Their descriptions are built once, in balance_manager.cpp.
VELOR_RECORD_EXTERN(BalanceManager::UnitData);
VELOR_RECORD_EXTERN(BalanceManager::ItemRewardData);
VELOR_RECORD_EXTERN(BalanceManager::QuestData);
VELOR_RECORD_EXTERN(BalanceManager::ItemDropChanceData);
VELOR_RECORD_EXTERN(BalanceManager::MonsterData);
VELOR_RECORD_EXTERN(BalanceManager::EquipmentData);
VELOR_RECORD_EXTERN(BalanceManager::SetEffectData);
VELOR_RECORD_EXTERN(BalanceManager::PromotionData);
VELOR_RECORD_EXTERN(BalanceManager::ReinforcementData);
VELOR_RECORD_EXTERN(BalanceManager::SoulStoneStatData);
VELOR_RECORD_EXTERN(BalanceManager::SkillData::SkillValueData);
VELOR_RECORD_EXTERN(BalanceManager::SkillData);
VELOR_RECORD_EXTERN(BalanceManager::DungeonData);
VELOR_RECORD_EXTERN(BalanceManager::ChalangeTopData);
VELOR_RECORD_EXTERN(BalanceManager::PetStatData);
VELOR_RECORD_EXTERN(BalanceManager::FeverData);
VELOR_RECORD_EXTERN(BalanceManager::BossRaidData);
VELOR_RECORD_EXTERN(BalanceManager::AchievementData);
VELOR_RECORD_EXTERN(BalanceManager::AwakenData);
VELOR_RECORD_EXTERN(BalanceManager::BalanceData);
