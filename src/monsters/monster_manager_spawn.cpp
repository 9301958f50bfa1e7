// Spawning monsters and bosses, the field spawners' respawn time and clearing the field.
#include <algorithm>

#include "characters/character_manager.h"
#include "core/cached_manager.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "engine/util/random.h"
#include "modes/fever_manager.h"
#include "modes/quest_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "monsters/monster_spawner.h"
#include "world/field_manager.h"
#include "world/field_object.h"

namespace {
using Mode = GameManager::GameModeType;

// Respawn time before the field's area and the Sweep fever are taken into account, so also the
// result when there is no field.
constexpr float kBaseRespawnTime = 11.0f;
// Cap on the area after it is divided by 100. As the cap is divided by 100 again, the area can
// bring the time down to 11 / 1.2, about 9.17, and no further.
constexpr float kMaxRespawnArea = 20.0f;
// The mini-boss roll draws from [0, 10000) and reads it in hundredths of a percent.
constexpr int kMiniBossRollRange = 10000;
constexpr double kHuntMiniBossQuestFactor = 10.0;

// The level of a monster without one given: the current field's number + 1, at least 1.
std::int64_t fieldLevel() { return std::max<std::int64_t>(static_cast<std::int64_t>(FieldManager::currentFieldType()) + 1, 1); }

// A monster from the pool at the point, linked to the spawner and listed.
MonsterObject* takeMonster(engine::Vector2 spawnPosition, MonsterSpawner* parentSpawner) {
    // Without a CachedManager the monster is still spawned, only with no parent transform.
    const CachedManager* cached = CachedManager::instance();
    engine::GameObject* parent = cached == nullptr ? nullptr : cached->monsterTransform.get();
    auto* monster = ObjectPool::Spawn<MonsterObject>(MonsterObject::poolName, {spawnPosition.x, spawnPosition.y, 0.0f}, parent);
    // Nothing has been linked or listed yet when the pool gives no monster, so the callers can
    // simply return null.
    if (monster == nullptr) return nullptr;
    monster->parentSpawner = parentSpawner;
    // The link runs both ways: the monster knows its spawner and the spawner lists the monster.
    // clearAllMonsters and deInit rely on the monster's side of it.
    if (parentSpawner != nullptr) parentSpawner->currentLinkingMonsterList.emplace_back(monster);
    // The monster is listed before initMonster runs, so for a short while the list holds it with
    // the kind and flags of its earlier use.
    MonsterManager::totalCurrentFieldMonsterList.emplace_back(monster);
    return monster;
}

// Another listed monster, dying ones included, is a mini-boss of the kind; the monster being spawned
// is skipped, as it still carries its last life's kind and flag.
bool isOtherMiniBossOfKindListed(MonsterManager::MonsterType kind, const MonsterObject* spawned) {
    return std::any_of(MonsterManager::totalCurrentFieldMonsterList.begin(), MonsterManager::totalCurrentFieldMonsterList.end(),
                       [kind, spawned](const auto& m) {
                           return m != nullptr && m.get() != spawned && m->isMiniBoss && m->currentMonsterType == kind;
                       });
}

// The field mode's mini-boss roll; isMiniBoss stays as given without a quest record.
bool rollMiniBoss(MonsterManager::MonsterType kind, const MonsterObject* spawned, const MonsterSpawnerManager::PrevMonsterDataRef& prevData,
                  bool isMiniBoss) {
    // The number is drawn before any early return, so each call takes exactly one from the
    // generator, even when the record or a missing quest decides.
    const int r = engine::Random::range(0, kMiniBossRollRange);
    // A restored monster keeps the rank it was recorded with and is not rolled again.
    if (prevData != nullptr) return prevData->isMiniBoss;
    if (!MonsterManager::isCanSpawnMiniBoss()) return isMiniBoss;
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return isMiniBoss;
    const auto quest = QuestManager::getCurrentQuestData(*record);
    const auto questBalance = QuestManager::getCurrentQuestBalanceData(*record);
    if (quest == nullptr || questBalance == nullptr) return isMiniBoss;
    // The chance is in percent. It is multiplied by ten only while a HuntMiniBoss quest for this
    // same kind is accepted and not complete, and no other mini-boss of the kind is listed.
    double chance = MonsterManager::getMiniBossSpawnChance();
    if (questBalance->questType == QuestType::HuntMiniBoss && quest->isAccepted && !quest->isComplete &&
        questBalance->targetMonsterType == kind && !isOtherMiniBossOfKindListed(kind, spawned))
        chance *= kHuntMiniBossQuestFactor;
    // With a chance of 0.5, draws 0 to 49 of the 10000 succeed; with the quest factor it is 5, and
    // draws 0 to 499 do. A chance of 0 never succeeds.
    return r / 100.0 < chance;
}
}  // namespace

// Larger fields refill faster. A field of 40 by 20 gives 800 / 100 = 8, so the time is 11 / 1.08,
// about 10.19, before the fever factor.
float MonsterManager::monsterResapwnTime() {
    using Fever = FeverManager::FeverType;
    float time = kBaseRespawnTime;
    const FieldManager* fields = FieldManager::instance();
    if (const FieldObject* field = fields == nullptr ? nullptr : fields->currentFieldObject.get()) {
        const float area = std::min(field->fieldArea.x * field->fieldArea.y / 100.0f, kMaxRespawnArea);
        time = kBaseRespawnTime / (area / 100.0f + 1.0f);
    }
    if (FeverManager::isPlayingFever(Fever::Sweep)) time *= FeverManager::getFeverReduceFactor(Fever::Sweep);
    return time;
}

// Takes a monster from the pool, settles its rank and level, sets it up and lays a recorded state
// over it. Returns null for the kind None or when the pool gives nothing.
MonsterObject* MonsterManager::spawnMonster(MonsterType monsterType, engine::Vector2 spawnPosition, MonsterSpawner* parentSpawner,
                                            const MonsterSpawnerManager::PrevMonsterDataRef& prevData, bool isMiniBoss, std::int64_t level) {
    if (monsterType == MonsterType::None) return nullptr;
    MonsterObject* monster = takeMonster(spawnPosition, parentSpawner);
    if (monster == nullptr) return nullptr;
    // In the other modes the caller's isMiniBoss stands without a roll.
    if (GameManager::currentGameMode == Mode::Field) isMiniBoss = rollMiniBoss(monsterType, monster, prevData, isMiniBoss);
    // Any negative level means "use the field's"; 0 is taken as given. A record's level overrides
    // both.
    std::int64_t monsterLevel = level >= 0 ? level : fieldLevel();
    if (prevData != nullptr) monsterLevel = prevData->level;
    // initMonster must come first: initUnit picks the skeleton by the kind and works out the depth
    // from the scale set here.
    monster->initMonster(monsterType, monsterLevel, isMiniBoss, false);
    monster->initUnit();
    // Has to follow initUnit, which refreshes the HP and moves the monster in depth and would
    // overwrite the recorded values.
    if (prevData != nullptr) monster->resettingHP(prevData->maxHP, prevData->currentHP, prevData->position);
    return monster;
}

// Unlike spawnMonster this needs a spawner and a boss kind, and makes no mini-boss roll. The level
// comes from the argument or the field; a record supplies only HP and position.
MonsterObject* MonsterManager::spawnBossMonster(MonsterType monsterType, engine::Vector2 spawnPosition, MonsterSpawner* parentSpawner,
                                                const MonsterSpawnerManager::PrevMonsterDataRef& prevData, std::int64_t level) {
    if (!isBossMonster(monsterType) || parentSpawner == nullptr) return nullptr;
    MonsterObject* monster = takeMonster(spawnPosition, parentSpawner);
    if (monster == nullptr) return nullptr;
    monster->initMonster(monsterType, level >= 0 ? level : fieldLevel(), false, true);
    monster->initUnit();
    if (prevData != nullptr) monster->resettingHP(prevData->maxHP, prevData->currentHP, prevData->position);
    return monster;
}

void MonsterManager::clearAllMonsters() {
    // A copy: nothing the clean-up calls may change the list being walked.
    const auto monsters = totalCurrentFieldMonsterList;
    for (const auto& entry : monsters) {
        MonsterObject* monster = entry.get();
        if (monster == nullptr) continue;
        // Skills are stopped while the monster is still set up, before its spawner link is used
        // and it goes back to the pool.
        clearSkillCoroutine(monster);
        if (MonsterSpawner* spawner = monster->parentSpawner.get()) spawner->clearMonsterSpawner(monster);
        // Must run before Recycle: deInit reads the kind, HP and position to leave a record with
        // the spawner, from which the monster can be spawned again.
        monster->deInit();
        ObjectPool::Recycle(monster);
    }
    // Emptied in one go after the walk, so no entry is left pointing at a recycled monster.
    totalCurrentFieldMonsterList.clear();
}
