/*
 * Loads the game's balance tables from one text resource and answers lookups on them. A load
 * decodes the text into a single BalanceData record, stores it in the manager and sets isLoaded.
 * The lookups fetch that record through currentBalanceData, which never gives null, and find a row
 * with rowOf or, for equipment, scanEquipment. Rows come back as shared pointers into the tables,
 * so a change to one is seen by everyone holding it; getCharacterBaseStatData and
 * getMonsterBaseData build copies instead. The getMonsterBaseData overloads end in one method that
 * puts the stats of the game mode over the monster's own.
 */
#include "data/balance_manager.h"

#include <algorithm>

#include "characters/character_manager.h"
#include "core/debug_manager.h"
#include "core/game_manager.h"
#include "core/nrbf/registry.h"
#include "core/nrbf/serializer.h"
#include "core/util/util_serialize.h"
#include "data/stat_manager.h"
#include "engine/app/application.h"
#include "engine/core/static_reset.h"
#include "engine/resources/resources.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/inventory_manager.h"
#include "items/weapon_manager.h"
#include "modes/achievement_manager.h"
#include "modes/fever_manager.h"
#include "monsters/monster_manager.h"
#include "skills/skill_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "world/world_manager.h"

namespace {

using BM = BalanceManager;
using StatType = StatManager::StatType;

std::string& lastLoadError() {
    static std::string s;
    return s;
}

const bool kResetRegistered = engine::StaticReset::add([] {
    BM::isLoaded = false;
    BM::isLoading = false;
    lastLoadError().clear();
});

// The row under key, or null when the map or the key is absent.
template <class M, class K>
auto rowOf(const M& map, const K& key) -> typename M::element_type::mapped_type {
    if (!map) return nullptr;
    // find leaves the map unchanged for an unknown key. The result is a null pointer in both
    // failing cases, which lets getDungeonData feed one rowOf into another.
    const auto it = map->find(key);
    return it == map->end() ? nullptr : it->second;
}

// The first row of an equipment table whose descriptor equals type and whose grade matches. The
// descriptor's own three-field compare is the record's equality, without walking its fields.
template <class Table, class Type>
BM::Ptr<BM::EquipmentData> scanEquipment(const Table& table, const Type& type, BM::Grade grade) {
    if (!table) return nullptr;
    // The keys hash by pointer identity, so a lookup with a caller's descriptor would miss;
    // entries have to be compared by value. The scan follows the table's order and passes over
    // entries with a null key or row.
    for (const auto& [key, row] : *table) {
        if (key && row && row->grade == grade && Type::compare(*key, type)) return row;
    }
    return nullptr;
}

// The reward rows of an id list, built into cache on first use.
BM::RewardTable rewardTableOf(const BM::IdList& ids, BM::RewardTable& cache) {
    if (!ids || ids->empty()) return nullptr;
    // Built once per row and then kept, so later changes to the id list have no effect on it.
    if (!cache) {
        cache = std::make_shared<record::OrderedMap<std::string, BM::Ptr<BM::ItemRewardData>>>();
        // An id without a reward row is entered with a null pointer, so users of the table must
        // check each row.
        for (const auto& id : *ids) cache->insert(id, BM::getItemRewardData(id));
    }
    return cache;
}

// Copies the stats so that the caller may change them without touching the tables; absent stats
// count as a default StatData.
BM::StatData statsOf(const BM::Ptr<BM::StatData>& stats) { return stats ? *stats : BM::StatData(); }

}  // namespace

BM::RewardTable BM::QuestData::currentRewardDataList() { return rewardTableOf(rewardIDList, m_currentRewardDataList); }

BM::RewardTable BM::DungeonData::currentFirstClearRewardDataList() {
    return rewardTableOf(firstClearRewardIDList, _currentFirstClearRewardDataList);
}

BM::RewardTable BM::ChalangeTopData::currentClearRewardDataList() {
    return rewardTableOf(clearRewardIDList, _currentClearRewardDataList);
}

void BM::registerBalanceRecords(nrbf::Registry& registry) { registry.add<BalanceData>(); }

BM::Ptr<BM::BalanceData> BM::readBalanceData(std::string_view text, std::string& reason) {
    // The registry has to know the record types before the text is decoded.
    registerBalanceRecords(nrbf::Registry::game());
    return Util::DeserializeFromText<BalanceData>(text, "the stream holds no balance tables", reason);
}

std::string BM::writeBalanceData(const Ptr<BalanceData>& data) {
    registerBalanceRecords(nrbf::Registry::game());
    return Util::SerializeToText(data);
}

bool BM::startLoadBalanceDataFromDocs(std::function<void()> loadingEndAction) {
    if (isLoading) return false;
    isLoading = true;
    std::string& error = lastLoadError();
    error.clear();
    Ptr<BalanceData> data;
    if (auto text = engine::Resources::loadText(kResourceName)) {
        std::string reason;
        data = readBalanceData(*text, reason);
        if (!data) error = "The balance tables \"BalanceData\" cannot be read: " + reason;
    } else {
        error = "The balance tables \"BalanceData\" are missing.";
    }
    // Cleared before the dialog and the callback, so either may start another load.
    isLoading = false;
    // A failed load leaves the stored tables and isLoaded as they were.
    if (!data) {
        DebugManager::LogError(error);
        UIWindowDialog::openDialog(error, UIWindowDialog::DialogType::OkUI, [] { engine::Application::quit(); }, false);
        return false;
    }
    // Stored in this object, while the lookups go through instance(), so the load has to run on
    // the singleton.
    m_currentBalanceData = std::move(data);
    isLoaded = true;
    // Runs last, when isLoaded is set and the lookups already see the new tables.
    if (loadingEndAction) loadingEndAction();
    return true;
}

const std::string& BM::loadError() { return lastLoadError(); }

BM::Ptr<BM::BalanceData> BM::currentBalanceData() {
    BalanceManager* self = instance();
    // Without a manager each call gets its own empty record, which is not stored. That keeps the
    // result non-null, so the lookups can use it unchecked.
    if (!self) return std::make_shared<BalanceData>();
    if (!self->m_currentBalanceData) self->m_currentBalanceData = std::make_shared<BalanceData>();
    return self->m_currentBalanceData;
}

BM::Ptr<BM::StatData> BM::getCharacterBaseStatData(CharacterManager::CharacterType characterType) {
    const auto row = getCharacterBaseData(characterType);
    if (!row) return nullptr;
    // A row without stats yields default stats here, while null stands for a missing row.
    return std::make_shared<StatData>(statsOf(row->unitBaseStat));
}

BM::Ptr<BM::UnitData> BM::getCharacterBaseData(CharacterManager::CharacterType characterType) {
    return rowOf(currentBalanceData()->characterBaseData, characterType);
}

BM::Ptr<BM::QuestData> BM::getQuestData(std::int32_t questIndex) {
    return rowOf(currentBalanceData()->questDataDictionary, questIndex);
}

BM::Ptr<BM::ItemRewardData> BM::getItemRewardData(const std::string& id) {
    return rowOf(currentBalanceData()->itemRewardDataList, id);
}

BM::Ptr<BM::MonsterData> BM::getMonsterBaseData(MonsterManager::MonsterType monsterType) {
    // Field mode has no case in the switch of the full overload, so the None and -1 arguments are
    // never read and the row's own stats stay.
    return getMonsterBaseData(monsterType, GameManager::GameModeType::Field, WorldManager::WorldType::None, -1, -1, -1,
                              MonsterManager::MonsterType::None, -1);
}

BM::Ptr<BM::MonsterData> BM::getMonsterBaseData(MonsterManager::MonsterType bossType, std::int32_t clearCount) {
    // The boss is passed twice: once to find its monster row, once to find its raid row.
    return getMonsterBaseData(bossType, GameManager::GameModeType::BossRaid, WorldManager::WorldType::None, -1, -1, -1,
                              bossType, clearCount);
}

BM::Ptr<BM::MonsterData> BM::getMonsterBaseData(MonsterManager::MonsterType monsterType,
                                                GameManager::GameModeType gameMode,
                                                WorldManager::WorldType dungeonWorldType, std::int32_t dungeonIndex,
                                                std::int32_t chalangeTopFloor, std::int32_t wave,
                                                MonsterManager::MonsterType bossType, std::int32_t clearCount) {
    const auto row = rowOf(currentBalanceData()->monsterBaseData, monsterType);
    if (!row) return nullptr;
    // A new record is filled, because writing mode stats into the table's row would alter that
    // monster for later calls.
    auto result = std::make_shared<MonsterData>();
    result->baseExp = row->baseExp;
    result->statData = std::make_shared<StatData>(statsOf(row->statData));
    StatData& out = *result->statData;

    switch (gameMode) {
        case GameManager::GameModeType::BossRaid: {
            const auto raid = getBossRaidData(bossType);
            if (!raid) {
                DebugManager::LogWarning("No raid row for the boss; the monster keeps its field stats.");
                break;
            }
            const StatData s = statsOf(raid->bossStatData);
            const double c = clearCount;
            // With 10 clears the factors are b = 1.2, a = 5.5, h = 1.05 and m = 1.5. A raid damage
            // of 100 becomes 5.5 * 1.2 * 100 = 660, hp of 1000 becomes 1260 and armor of 100
            // becomes 180. With 0 clears each factor is 1.
            const double b = 1.0 + 2.0 * c / 100.0;
            const double a = 1.0 + 0.45 * c;
            const double h = 1.0 + 0.005 * c;
            const double m = 1.0 + 0.05 * c;
            out.setValue(StatType::PhysicalDamage, a * (b * s.getValue(StatType::PhysicalDamage)));
            out.setValue(StatType::MagicalDamage, a * (b * s.getValue(StatType::MagicalDamage)));
            out.setValue(StatType::BaseHp, h * (b * s.getValue(StatType::BaseHp)));
            out.setValue(StatType::PhysicalArmor, m * (b * s.getValue(StatType::PhysicalArmor)));
            out.setValue(StatType::MagicalArmor, m * (b * s.getValue(StatType::MagicalArmor)));
            out.setValue(StatType::HpHeal, m * (b * s.getValue(StatType::HpHeal)));
            // Divided by b, so the value falls as clears rise: 1.2 becomes 1 after 10 clears.
            out.setValue(StatType::BaseAttackSpeed, s.getValue(StatType::BaseAttackSpeed) / b);
            // A quarter of the value divided by b, at most 99.999: 48 gives 48 / 1.2 * 0.25 = 10
            // after 10 clears.
            out.setValue(StatType::ArmorPenetration,
                         std::min(s.getValue(StatType::ArmorPenetration) / b * 25.0 / 100.0, 99.999));
            // Replaces the experience of the monster row. After 10 clears the raid row's value is
            // multiplied by 1 + 0.051 * 1.2 = 1.0612.
            result->baseExp = (1.0 + 0.051 * b) * raid->baseExp;
            break;
        }
        case GameManager::GameModeType::ChalangeTop: {
            const auto floor = getChalangeTopData(chalangeTopFloor);
            if (!floor) {
                DebugManager::LogWarning("No challenge-tower row for the floor; the monster keeps its field stats.");
                break;
            }
            const StatData s = statsOf(floor->chalangeTopStatData);
            // The increase is a percentage per wave, and a wave below 1 counts as 1. With an
            // increase of 10, wave 3 gives k = 1.3 and wave 1 already gives 1.1.
            const double k = 1.0 + floor->increaseMonsterStatPerWave * std::max(wave, 1) / 100.0;
            for (StatType t : {StatType::PhysicalDamage, StatType::MagicalDamage, StatType::BaseHp,
                               StatType::PhysicalArmor, StatType::MagicalArmor, StatType::HpHeal})
                out.setValue(t, k * s.getValue(t));
            out.setValue(StatType::BaseAttackSpeed, s.getValue(StatType::BaseAttackSpeed) / k);
            break;
        }
        case GameManager::GameModeType::Dungeon: {
            const auto dungeon = getDungeonData(dungeonWorldType, dungeonIndex);
            if (!dungeon) {
                DebugManager::LogWarning("No dungeon row; the monster keeps its field stats.");
                break;
            }
            const StatData s = statsOf(dungeon->dungeonStatData);
            // These seven stats are taken over unscaled. Armor penetration and the experience stay
            // those of the monster row.
            for (StatType t : {StatType::PhysicalDamage, StatType::MagicalDamage, StatType::BaseHp,
                               StatType::PhysicalArmor, StatType::MagicalArmor, StatType::HpHeal,
                               StatType::BaseAttackSpeed})
                out.setValue(t, s.getValue(t));
            break;
        }
        default:
            break;
    }
    return result;
}

BM::Ptr<BM::DungeonData> BM::getDungeonData(WorldManager::WorldType worldType, std::int32_t dungeonIndex) {
    return rowOf(rowOf(currentBalanceData()->dungeonBaseData, worldType), dungeonIndex);
}

BM::Ptr<BM::ChalangeTopData> BM::getChalangeTopData(std::int32_t floor) {
    return rowOf(currentBalanceData()->chalangeTopBaseData, floor);
}

BM::Ptr<BM::BossRaidData> BM::getBossRaidData(MonsterManager::MonsterType bossType) {
    return rowOf(currentBalanceData()->bossRaidData, bossType);
}

BM::Ptr<BM::EquipmentData> BM::getWeaponBaseData(const WeaponManager::WeaponTypeData& type, Grade grade) {
    return scanEquipment(currentBalanceData()->weaponBaseData, type, grade);
}

BM::Ptr<BM::EquipmentData> BM::getArmorBaseData(const ArmorManager::ArmorTypeData& type, Grade grade) {
    return scanEquipment(currentBalanceData()->armorBaseData, type, grade);
}

BM::Ptr<BM::EquipmentData> BM::getAccessoryBaseData(const AccessoryManager::AccessoryTypeData& type, Grade grade) {
    return scanEquipment(currentBalanceData()->accessoryBaseData, type, grade);
}

BM::Ptr<BM::PromotionData> BM::getPromotionData(Grade grade) {
    return rowOf(currentBalanceData()->promotionBaseData, grade);
}

BM::Ptr<BM::ReinforcementData> BM::getReinforcementData(std::int32_t reinforcementLevel) {
    const auto& table = currentBalanceData()->reinforcementData;
    if (!table) return nullptr;
    const auto maxLevel = static_cast<std::int32_t>(table->size());
    // Levels above the table use its last row: with rows 1 to 15, level 20 reads row 15. This
    // relies on the keys running from 1 without gaps. Levels below 1 are not raised and find
    // nothing in such a table.
    return rowOf(table, std::min(reinforcementLevel, maxLevel));
}

BM::Ptr<BM::SoulStoneStatData> BM::getSoulStoneStatData(InventoryManager::InventoryEtcItemType soulStoneType) {
    return rowOf(currentBalanceData()->soultStoneStatData, soulStoneType);
}

BM::Ptr<BM::SkillData> BM::getSkillData(SkillManager::SkillType skillType) {
    return rowOf(currentBalanceData()->skillData, skillType);
}

record::ListRef<StatManager::StatType> BM::getTotalPetStatList() {
    // Starts as an empty list, so the caller gets a list and not null even without a pet table.
    auto list = std::make_shared<std::vector<StatManager::StatType>>();
    if (const auto& table = currentBalanceData()->petStatData)
        for (const auto& [type, row] : *table) list->push_back(type);
    return list;
}

BM::Ptr<BM::PetStatData> BM::getPetStatData(StatManager::StatType statType) {
    return rowOf(currentBalanceData()->petStatData, statType);
}

BM::Ptr<BM::FeverData> BM::getFeverData(FeverManager::FeverType feverType) {
    return rowOf(currentBalanceData()->feverData, feverType);
}

BM::DropTable BM::getBossRaidDropData(MonsterManager::MonsterType bossType) {
    return rowOf(currentBalanceData()->bossRaidDropData, bossType);
}

BM::Ptr<BM::AchievementData> BM::getAchievementData(AchievementManager::AchievementType achievementType) {
    auto row = rowOf(currentBalanceData()->achievementData, achievementType);
    // Before the load every row is missing, so the error is logged only once the tables are in.
    if (!row && isLoaded) DebugManager::LogError("The balance tables lack a row of an achievement.");
    return row;
}

// The one build of these records' descriptions (their header declares them extern).
VELOR_RECORD_DESCRIPTION(BalanceManager::UnitData);
// Each VELOR_RECORD_EXTERN line of the header has its counterpart in this list; a record added
// there needs one here too.
VELOR_RECORD_DESCRIPTION(BalanceManager::ItemRewardData);
VELOR_RECORD_DESCRIPTION(BalanceManager::QuestData);
VELOR_RECORD_DESCRIPTION(BalanceManager::ItemDropChanceData);
VELOR_RECORD_DESCRIPTION(BalanceManager::MonsterData);
VELOR_RECORD_DESCRIPTION(BalanceManager::EquipmentData);
VELOR_RECORD_DESCRIPTION(BalanceManager::SetEffectData);
VELOR_RECORD_DESCRIPTION(BalanceManager::PromotionData);
VELOR_RECORD_DESCRIPTION(BalanceManager::ReinforcementData);
VELOR_RECORD_DESCRIPTION(BalanceManager::SoulStoneStatData);
VELOR_RECORD_DESCRIPTION(BalanceManager::SkillData::SkillValueData);
VELOR_RECORD_DESCRIPTION(BalanceManager::SkillData);
VELOR_RECORD_DESCRIPTION(BalanceManager::DungeonData);
VELOR_RECORD_DESCRIPTION(BalanceManager::ChalangeTopData);
VELOR_RECORD_DESCRIPTION(BalanceManager::PetStatData);
VELOR_RECORD_DESCRIPTION(BalanceManager::FeverData);
VELOR_RECORD_DESCRIPTION(BalanceManager::BossRaidData);
VELOR_RECORD_DESCRIPTION(BalanceManager::AchievementData);
VELOR_RECORD_DESCRIPTION(BalanceManager::AwakenData);
VELOR_RECORD_DESCRIPTION(BalanceManager::BalanceData);
