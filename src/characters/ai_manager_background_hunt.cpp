// The simulated players' hunting while they are away from the player's field.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/multi_tasking_manager.h"
#include "core/record/enum_names.h"
#include "core/util/util_serialize.h"
#include "data/game_resources_manager.h"
#include "data/level_manager.h"
#include "data/save_records.h"
#include "engine/util/random.h"
#include "items/drop_item_manager.h"
#include "items/inventory_manager.h"
#include "modes/monster_collection_manager.h"
#include "modes/soul_stone_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/pet_manager.h"
#include "online/server_manager.h"
#include "units/character_object.h"
#include "units/unit_manager.h"
#include "units/unit_stat_data.h"
#include "world/field_manager.h"

namespace {

using Field = FieldManagerTypes::FieldType;
using Stat = StatManagerTypes::StatType;
using Slot = InventoryManagerTypes::InventorySlotType;
using CharacterDataRef = AIManager::CharacterDataRef;

// Kill attempts simulated and kills whose drops are queued, per hunt.
constexpr int kMaxHuntAttempts = 1000;
// With a count of 5000 the loop makes 1000 attempts, and at most the first 50 kills queue a drop
// step. Each step is a separate task unless the hunt is forced, so this also bounds how many
// frames a hunt stays open: up to 50 drop steps and the final one.
constexpr int kMaxDropSteps = 50;
// Death chances in percent per attempt.
constexpr double kPenaltyDeathChance = 0.00025;
constexpr double kDeathChance = 0.0003;
// Equipment pieces a simulated player keeps gathering from background drops.
constexpr std::size_t kMaxWeapons = 10;
constexpr std::size_t kMaxArmors = 20;
// Tested with > where the weapon and armour limits use >=, so 19 here and 20 for armour both stop
// gathering once 20 pieces are held.
constexpr std::size_t kMaxAccessories = 19;

// The record is still the loaded one of its name.
bool isLoaded(const CharacterDataRef& record) { return record != nullptr && AIManager::getAIPlayerData(*record) == record; }

bool contains(const std::vector<CharacterDataRef>& list, const DataManager::CharacterData& record) {
    // Compares addresses, not contents, so a copy of a listed record does not count as listed.
    return std::any_of(list.begin(), list.end(), [&](const CharacterDataRef& r) { return r.get() == &record; });
}

void erase(std::vector<CharacterDataRef>& list, const CharacterDataRef& record) {
    list.erase(std::remove(list.begin(), list.end(), record), list.end());
}

// A count for the item and collection calls: 0 for none, at most the int maximum.
int saturated(double value) {
    // Written as a negated comparison so that NaN also gives 0. The two range checks must come
    // before the cast, because converting an out-of-range double to int is undefined behaviour.
    if (!(value > 0.0)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

// A missing list counts as empty, so a record without that inventory still passes the piece
// limits.
std::size_t sizeOf(const auto& list) { return list != nullptr ? list->size() : 0; }

// Matches on part of the enumerator's name, so renaming an item type, or adding one whose name
// contains either text, changes which drops are multiplied.
bool isMultipliedEtc(InventoryManagerTypes::InventoryEtcItemType type) {
    const std::string_view name = record::enumName(type);
    return name.find("ReinforcementScroll") != std::string_view::npos || name.find("PromotionStone") != std::string_view::npos;
}

// The drops of one kill, credited to the record when the step runs.
void dropStep(const CharacterDataRef& record, const UnitStatData& stats, MonsterManagerTypes::MonsterType monsterType,
              std::int64_t monsterLevel, bool isMiniBoss, bool isBoss) {
    const auto kinds = DropItemManager::getMonsterDropItemTypeList(monsterType, *record, stats, monsterLevel, isMiniBoss, isBoss, true,
                                                                   AIManager::randomRange);
    // The drops are filtered and scaled first and credited in a second loop. The piece limits
    // therefore see the inventory as it was before this kill: with 9 weapons held, two weapon
    // drops of one kill both pass.
    std::vector<std::pair<std::shared_ptr<DropItemManager::DropItemDataType>, double>> kept;
    for (const auto& kind : kinds) {
        if (kind == nullptr) continue;
        double value = kind->resourcesValue;
        if (kind->gameResourcesType == GameResourcesManagerTypes::GameResourceType::Gold) value *= 70.0;
        // The upper bound is exclusive, so the factor is 2 to 7: a value of 3 becomes 6 to 21.
        if (kind->inventorySlotType == Slot::Etc && isMultipliedEtc(kind->etcType)) value *= AIManager::randomRange(2, 8);
        if (kind->inventorySlotType == Slot::Weapon && sizeOf(record->weaponInventoryData) >= kMaxWeapons) continue;
        if (kind->inventorySlotType == Slot::Armor && sizeOf(record->armorInventoryData) >= kMaxArmors) continue;
        if (kind->inventorySlotType == Slot::Accessory && sizeOf(record->accessoryInventoryData) > kMaxAccessories) continue;
        kept.emplace_back(kind, value);
    }
    // The manager may not exist. The drops are then still converted, but nothing is credited.
    DropItemManager* drops = DropItemManager::instance();
    for (const auto& [kind, value] : kept) {
        const auto drop = DropItemManager::convertDropTypeToDropData(stats, kind, value, monsterLevel, isMiniBoss, isBoss, false);
        if (drop != nullptr && drops != nullptr) drops->collectEvent(*record, *drop);
    }
}

}  // namespace

bool AIManager::isCalculatingBackgroundHunt(const DataManager::CharacterData& targetCharacterData) {
    // Either mark is enough. checkBackgroundHunt creates the step entry a little before it lists
    // the record, and both stay until clearBackgroundHuntAction removes them.
    if (contains(backgroundHuntCheckingList, targetCharacterData)) return true;
    return std::any_of(m_backgroundHuntCalculateTotalActionData.begin(), m_backgroundHuntCalculateTotalActionData.end(),
                       [&](const auto& entry) { return entry.first.get() == &targetCharacterData; });
}

int AIManager::getCalculatedHuntMonsterCount(const DataManager::CharacterData& targetCharacterData, double totalHuntTime,
                                             const UnitStatData& characterStat, bool isPenalty) {
    const Field field = targetCharacterData.currentFieldType;
    const auto monsterType = MonsterManager::getRandomMonsterType(field);
    const UnitStatData monsterStat = MonsterManager::getMonsterStat(monsterType, MonsterManager::getMonsterLevel(field, true));
    double hit = CharacterManager::getBasicAttackDamage(characterStat);
    if (targetCharacterData.characterType == CharacterManagerTypes::CharacterType::Wizard) {
        // A wizard's hit gains its magical damage times the passive value plus 20: with a value of
        // 5 and a magical damage of 100, 2500 is added to the basic attack.
        const double ord = CharacterManager::getPassiveSkillValue(&targetCharacterData, CharacterManagerTypes::PassiveSkillType::OrdOfExplosion,
                                                                  1, true);
        hit += (ord + 20.0) * characterStat.getValue(Stat::MagicalDamage);
    }
    // The record's stats stand as the target here, the monster's as the attacker.
    const double damage = UnitManager::calculatePhysicalDamage(&targetCharacterData, characterStat, monsterStat, false, false, hit, 0.0);
    const double monsterHp = monsterStat.getValue(Stat::BaseHp);
    const double attackSpeed = characterStat.getValue(Stat::CurrentAttackSpeed);
    const auto positive = [](double v) { return std::isfinite(v) && v > 0.0; };
    // Zero, negative, NaN or infinite stats end here, before the division below. The time test is
    // negated so that NaN fails too, and a last hunt time lying ahead of the server clock gives a
    // negative time and no kills.
    if (!positive(damage) || !positive(attackSpeed) || !positive(monsterHp) || !(totalHuntTime > 0.0)) return 0;
    // Monster HP over damage is the number of hits, and the attack speed value scales it as time
    // per hit. With 1000 HP, 100 damage and a value of 0.5, one kill takes 5 seconds, so 100
    // seconds give 20 kills and 101 seconds give 21. A quotient too small for a double becomes 0
    // and takes the maximum instead of dividing by it.
    const double perKill = monsterHp / damage * attackSpeed;
    double count = perKill > 0.0 ? std::ceil(totalHuntTime / perKill) : kMaxBackgroundHuntCount;
    if (!(count > 0.0)) return 0;
    // The cap is applied before the cast, and 1.0e9 fits in an int.
    count = std::min(count, kMaxBackgroundHuntCount);
    // Rounding down can remove a small count altogether: 20 kills with 0.25 drawn leave 5, while 2
    // kills always leave 0, which the caller treats as no hunt.
    if (isPenalty) count = std::floor(count * static_cast<double>(engine::Random::range(0.01f, 0.35f)));
    return static_cast<int>(std::clamp(count, 0.0, kMaxBackgroundHuntCount));
}

void AIManager::checkBackgroundHunt(DataManager::CharacterData& targetCharacterData, std::function<void()> endAction, bool forceCalculate,
                                    bool forceCheck) {
    // forceCheck lifts only this test. A hunt still being worked off blocks a new one even then.
    if (!forceCheck && isSameField(targetCharacterData)) return;
    if (isCalculatingBackgroundHunt(targetCharacterData)) return;
    // Swaps the reference for the loaded shared pointer. The queued steps hold that pointer, so
    // the record outlives the frames they wait.
    const CharacterDataRef record = getAIPlayerData(targetCharacterData);
    if (record == nullptr) return;

    bool isPenalty = false;
    // A record not yet listed may equip a random pet and has this hunt penalised. It stays listed
    // when the hunt ends below with no kills, so its next try is neither penalised nor given
    // another pet.
    if (!contains(m_backgroundChekcedList, *record)) {
        const auto& pets = record->petDataList;
        if (pets != nullptr && !pets->empty()) {
            // The index is clamped because setRandomSource can install a source that ignores the
            // requested range.
            const auto& pet = (*pets)[static_cast<std::size_t>(std::clamp(randomRange(0, static_cast<int>(pets->size())), 0,
                                                                          static_cast<int>(pets->size()) - 1))];
            if (pet != nullptr) PetManager::equipPet(*record, *pet);
        }
        m_backgroundChekcedList.push_back(record);
        isPenalty = true;
    }

    const CharacterObject* unit = CharacterManager::getCharacterObjectByData(*record);
    // The stats are copied by value, so the kill count and every queued drop step use the same
    // figures even if the unit is recycled or changes meanwhile.
    const UnitStatData stats = unit != nullptr && unit->currentStat != nullptr ? *unit->currentStat : CharacterManager::getCharacterStat(*record);
    const double elapsed = Util::getDiffSeconds(ServerManager::utcNow(), record->lastBackgroundHuntTime);
    const int count = getCalculatedHuntMonsterCount(*record, elapsed, stats, isPenalty);

    const Field field = record->currentFieldType;
    // A town is measured by the recommended fighting power of the field after it.
    const Field dangerField = FieldManager::isTown(field) ? FieldManager::getNextField(field) : field;
    const auto monsterType = MonsterManager::getRandomMonsterType(field);
    const std::int64_t monsterLevel = MonsterManager::getMonsterLevel(field, true);
    // Nothing is queued or marked yet, and lastBackgroundHuntTime keeps its value, so the elapsed
    // time carries over to the next try.
    if (count < 1) return;

    // Creates the step entry, and from here the record counts as hunting. The pet roll that
    // follows happens only when the record has no pet of this monster type: draws 0 to 199 out of
    // 10000 succeed, which is 2 percent.
    m_backgroundHuntCalculateTotalActionData[record].clear();
    if (monsterType != MonsterManagerTypes::MonsterType::None && PetManager::getPetData(*record, monsterType) == nullptr &&
        static_cast<double>(randomRange(0, 10000)) / 100.0 < 2.0)
        PetManager::obtainPet(*record, monsterType);
    backgroundHuntCheckingList.push_back(record);

    // The order matters: endAction still sees the old hunt time, then the time is stamped, then
    // the record grows. Being queued last, the growth step already finds the drops in the
    // inventory. It is queued even when every attempt ended in death.
    std::function<void()> finalStep = [record, endAction = std::move(endAction)] {
        if (endAction) endAction();
        record->lastBackgroundHuntTime = ServerManager::utcNow();
        refreshAIData(*record);
    };

    const double fightingPower = UnitManager::getCalculatedFightingPower(&stats, false);
    const double gap = fightingPower - 1.3 * FieldManager::getFieldRecommandFightingPower(dangerField);
    double deathChance = isPenalty ? kPenaltyDeathChance : kDeathChance;
    if (gap < 0.0 && std::isfinite(fightingPower) && fightingPower > 0.0) deathChance = std::min(deathChance, std::fabs(gap) / fightingPower * 1.5);

    const double miniBossRoll = std::floor(static_cast<double>(engine::Random::range(0.0f, 1.0f)));
    const double bossRoll = std::floor(static_cast<double>(engine::Random::range(0.0f, 1.0f)));
    const int miniBosses = static_cast<int>(
        miniBossRoll *
        std::floor(static_cast<double>(count) * MonsterManager::getMiniBossSpawnChance(stats.getValue(Stat::MiniBossAppearChance)) / 100.0));
    const int bosses = static_cast<int>(bossRoll * static_cast<double>(count / 1000));

    // Worked out once with the level before the hunt, so levels gained from this hunt do not
    // change its experience.
    const double expPerKill = MonsterManager::getCalculatedExpForLevelPanalty(
        monsterLevel, record->characterLevel, MonsterManager::getMonsterExp(monsterType, monsterLevel, stats.getValue(Stat::ExtraEXP), false, false));

    const int attempts = std::min(count, kMaxHuntAttempts);
    int kills = 0;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // The roll runs from 0 to 99.999999 percent in steps of a millionth. With a chance of
        // 0.00025, draws 0 to 250 out of 100 million mean death.
        if (deathChance > 0.0 && static_cast<double>(randomRange(0, 100000000)) / 1000000.0 <= deathChance) {
            // A death uses up an attempt without a kill and moves the record to town, but the loop
            // goes on with the monster type and level drawn before it.
            FieldManager::changeField(*record, FieldManager::getClosestTown(record->currentFieldType));
            if (AIManager* manager = instance()) manager->refreshAICharacter(record, false);
            continue;
        }
        // Mini bosses take the first kills and bosses the next: with 2 mini bosses and 1 boss,
        // kills 0 and 1 are mini bosses, kill 2 is the boss and the rest are ordinary. Special
        // kills therefore come first among those that queue drops.
        const bool isMiniBoss = kills < miniBosses;
        const bool isBoss = !isMiniBoss && kills < miniBosses + bosses;
        if (kills < kMaxDropSteps)
            m_backgroundHuntCalculateTotalActionData[record].push_back([record, stats, monsterType, monsterLevel, isMiniBoss, isBoss] {
                dropStep(record, stats, monsterType, monsterLevel, isMiniBoss, isBoss);
            });
        ++kills;
    }

    if (kills > 0) {
        const double haul = static_cast<double>(kills) * static_cast<double>(attempts);
        const auto booty = MonsterManager::getMonsterBooty(monsterType);
        if (booty != InventoryManagerTypes::InventoryEtcItemType::None) InventoryManager::obtainEtcItem(*record, booty, saturated(haul), false, true);
        const auto soulStone = SoulStoneManager::getMonsterSoulStoneType(monsterType);
        if (soulStone != InventoryManagerTypes::InventoryEtcItemType::None && saturated(haul * 0.2) >= 1)
            InventoryManager::obtainEtcItem(*record, soulStone, saturated(haul * 0.2), false, true);
        // Credited in one sum for all kills, including those beyond the drop limit: 100 kills at 3
        // gold each give 100 x 3 x 50 = 15000.
        GameResourcesManager::increaseResource(*record, GameResourcesManagerTypes::GameResourceType::Gold,
                                               static_cast<double>(kills) * (MonsterManager::getMonsterDropGold(monsterLevel, true) * 50.0), true);
        LevelManager::increaseExp(*record, expPerKill * 10.0 * static_cast<double>(kills), false, false, false);
        MonsterCollectionManager::increaseCollection(*record, monsterType, kills);
    }

    m_backgroundHuntCalculateTotalActionData[record].push_back(std::move(finalStep));
    if (forceCalculate)
        doAllHuntAction(record);
    else
        doNextBackgroundHuntAction(record);
}

void AIManager::doAllHuntAction(const CharacterDataRef& targetCharacterData) {
    const auto stored = m_backgroundHuntCalculateTotalActionData.find(targetCharacterData);
    if (stored != m_backgroundHuntCalculateTotalActionData.end()) {
        // The number of steps is fixed at the start. Steps added while these run are not executed
        // and are dropped by the clear at the end.
        const std::size_t total = stored->second.size();
        for (std::size_t i = 0; i < total; ++i) {
            if (!isLoaded(targetCharacterData)) break;
            // Looked up again for each step, because the step before may have erased the entry or
            // shortened its list.
            const auto steps = m_backgroundHuntCalculateTotalActionData.find(targetCharacterData);
            if (steps == m_backgroundHuntCalculateTotalActionData.end() || i >= steps->second.size()) break;
            // A copy: the step may change the lists it lives in.
            const std::function<void()> step = steps->second[i];
            if (step) step();
        }
    }
    clearBackgroundHuntAction(targetCharacterData);
}

void AIManager::doNextBackgroundHuntAction(const CharacterDataRef& targetCharacterData) {
    MultiTaskingManager::addTask([targetCharacterData] {
        const auto stored = m_backgroundHuntCalculateTotalActionData.find(targetCharacterData);
        // The record may have been unloaded or its hunt cleared since the task was queued, so both
        // are checked when the task runs.
        if (!isLoaded(targetCharacterData) || stored == m_backgroundHuntCalculateTotalActionData.end() || stored->second.empty()) {
            clearBackgroundHuntAction(targetCharacterData);
            return;
        }
        // The step is copied and stays at the front while it runs, so the record still counts as
        // hunting during its own step. It is removed only afterwards, through a fresh lookup,
        // since the step may have cleared the hunt.
        const std::function<void()> step = stored->second.front();
        if (step) step();
        const auto steps = m_backgroundHuntCalculateTotalActionData.find(targetCharacterData);
        if (steps != m_backgroundHuntCalculateTotalActionData.end() && !steps->second.empty()) steps->second.erase(steps->second.begin());
        if (steps == m_backgroundHuntCalculateTotalActionData.end() || steps->second.empty())
            clearBackgroundHuntAction(targetCharacterData);
        else
            doNextBackgroundHuntAction(targetCharacterData);
    });
}

// The common end of a hunt, harmless to repeat because erasing an absent entry does nothing. Pass
// a pointer held outside these containers, as the calls here do, since a reference into them would
// change or dangle midway. Leaving the checked list means the next hunt draws a pet and takes the
// penalty again.
void AIManager::clearBackgroundHuntAction(const CharacterDataRef& targetCharacterData) {
    m_backgroundHuntCalculateTotalActionData.erase(targetCharacterData);
    erase(backgroundHuntCheckingList, targetCharacterData);
    erase(m_backgroundChekcedList, targetCharacterData);
}
