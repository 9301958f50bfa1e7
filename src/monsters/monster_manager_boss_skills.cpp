// Boss casts: starting a boss's pattern or raid skill as a routine on the monster manager, the
// registry of the running casts by monster and cast id that cancels them, the draws of what a boss
// casts, and a boss skill's hit on a character.
#include <utility>

#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/resources_manager.h"
#include "core/util/util_timer.h"
#include "engine/core/static_reset.h"
#include "engine/util/random.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "units/character_object.h"
#include "units/projectile_object.h"

// The id the next cast takes, shared by every caster. startCast advances it only after a routine
// was made: a KingSlime cast at 7 takes 7 and leaves 8, while a skill type without a routine
// leaves 7.
std::int64_t MonsterManager::skillCoroutineIdentity = 0;
// Casts whose routine has started. The pointer serves only as a key; a cast's data holds its own
// ref to the caster for reaching the live object.
std::map<const MonsterObject*, std::map<std::int64_t, std::shared_ptr<MonsterManager::BossSkillCoroutineData>>>
    MonsterManager::totalSkillCoroutines;
// Casts still waiting out their delay. A cast is in at most one of the two maps, because its start
// takes it off this one before registering it in totalSkillCoroutines.
std::map<const MonsterObject*, std::map<std::int64_t, std::shared_ptr<MonsterManager::BossSkillCoroutineData>>>
    MonsterManager::m_delayedSkillCoroutines;

namespace {

using State = StateManager::State;

// SpawnMonster is drawn only while fewer monsters are on the field.
constexpr std::size_t kSpawnMonsterLimit = 5;
// Bounds of the random factor in skillAttack: a stat of 200 with a multiplier of 1.5 gives 270 to
// 330 damage.
constexpr float kDamageSpreadMin = 0.9f;
constexpr float kDamageSpreadMax = 1.1f;

// The id goes back to 0 together with the emptied maps, so a reused id cannot meet an entry of an
// earlier cast.
const bool classStateReset = engine::StaticReset::add([] {
    MonsterManager::skillCoroutineIdentity = 0;
    MonsterManager::totalSkillCoroutines.clear();
    MonsterManager::m_delayedSkillCoroutines.clear();
});

// The cast's objects go back to their pools (a meteor as a projectile, so its manager forgets it),
// and its pending start and routine stop.
void stopCast(MonsterManager::BossSkillCoroutineData& data) {
    // The list is emptied before the first recycle, so a second stop of the same data, even one
    // caused by a recycle, finds nothing left to return.
    const auto objects = std::exchange(data.totalSkillObjectList, {});
    for (const PooledRef<engine::Object>& ref : objects) {
        engine::Object* object = ref.get();
        if (object == nullptr) continue;
        if (auto* projectile = dynamic_cast<ProjectileObject*>(object))
            projectile->recycleProjectile(0.0f);
        else
            ObjectPool::Recycle(object);
    }
    // The two routines have different owners: the wait is stopped on the game manager, the skill
    // on the monster manager. Each handle is cleared before its stop runs, so it is not stopped
    // twice.
    if (data.waitCoroutine)
        if (GameManager* game = GameManager::instance()) game->stopRoutine(std::exchange(data.waitCoroutine, {}));
    if (data.skillCoroutine)
        if (MonsterManager* monsters = MonsterManager::instance()) monsters->stopRoutine(std::exchange(data.skillCoroutine, {}));
}

// Only a caster still in CastSkill goes to Idle; a state that something else has set in the
// meantime is kept.
void leaveCastState(MonsterObject& caster) {
    if (caster.currentState == State::CastSkill) caster.setState(State::Idle);
}

// Steps 1 to 5 of a cast: the routine started on the manager and registered under a new id; the
// start waits delay engine seconds when positive.
template <class MakeRoutine>
void startCast(MonsterObject* caster, float delay, MonsterManager::BossSkillType skillType, MonsterManager::BossRaidSkillType raidSkillType,
               MakeRoutine makeRoutine) {
    MonsterManager* manager = MonsterManager::instance();
    // Crowd control is asked about once, when the cast is requested. The start of a delayed cast
    // does not ask again.
    if (manager == nullptr || caster == nullptr || caster->isExistCCForBlockCastSkill()) return;
    const std::int64_t id = MonsterManager::skillCoroutineIdentity;
    std::optional<engine::Routine> routine = makeRoutine(*manager, id);
    if (!routine) return;
    // The caster's entry comes with its first registered cast, so a delayed or failed start leaves none.
    if (const auto found = MonsterManager::totalSkillCoroutines.find(caster);
        found != MonsterManager::totalSkillCoroutines.end() && found->second.contains(id))
        return;
    // Advanced before start() runs, so a cast requested while this one is starting gets an id of
    // its own.
    ++MonsterManager::skillCoroutineIdentity;
    auto data = std::make_shared<MonsterManager::BossSkillCoroutineData>();
    data->skillType = skillType;
    data->bossRaidSkillType = raidSkillType;
    data->skillId = id;
    data->caster = caster;
    // Shared ownership lets the start lambda be copied without copying the routine, which is moved
    // out once, when the start runs.
    auto held = std::make_shared<engine::Routine>(std::move(*routine));
    const MonsterObject* key = caster;
    auto start = [key, id, data, held] {
        // An immediate cast was not put in this map, so the index creates an empty entry here; the
        // next line removes it again, as it does after the caster's last delayed cast.
        MonsterManager::m_delayedSkillCoroutines[key].erase(id);
        if (MonsterManager::m_delayedSkillCoroutines[key].empty()) MonsterManager::m_delayedSkillCoroutines.erase(key);
        // The wait is over once this runs. Dropping its handle keeps a later stopCast from
        // stopping a finished wait.
        data->waitCoroutine = {};
        MonsterManager* monsters = MonsterManager::instance();
        if (monsters == nullptr) return;
        // Registration follows the start, so getBossSkillCoroutineData finds this id only after
        // startRoutine has returned.
        data->skillCoroutine = monsters->startRoutine(std::move(*held));
        // A manager that cannot run routines runs nothing, so nothing is registered.
        if (!data->skillCoroutine) return;
        MonsterManager::totalSkillCoroutines[key][id] = data;
    };
    // Zero or a negative delay starts the cast inside this call, the path of every raid skill,
    // since castBossRaidSkill passes 0.
    if (delay <= 0.0f) {
        start();
        return;
    }
    // Recorded before the wait begins, so clearSkillCoroutine can cancel a cast that has not
    // started yet.
    MonsterManager::m_delayedSkillCoroutines[key][id] = data;
    data->waitCoroutine = Util::waitForSeconds(delay, start);
    // An empty handle means no wait is running to call start, so the record is taken back and the
    // caster's entry with it if it was the last.
    if (!data->waitCoroutine) {
        MonsterManager::m_delayedSkillCoroutines[key].erase(id);
        if (MonsterManager::m_delayedSkillCoroutines[key].empty()) MonsterManager::m_delayedSkillCoroutines.erase(key);
    }
}

}  // namespace

// The lambda may capture by reference, since startCast calls it before returning and does not keep
// it.
void MonsterManager::castBossSkill(BossSkillType skillType, MonsterObject* caster, float delay) {
    startCast(caster, delay, skillType, BossRaidSkillType::None,
              [&](MonsterManager& manager, std::int64_t id) { return manager.getSkillCoroutine(caster, skillType, id); });
}

void MonsterManager::castBossRaidSkill(MonsterObject* caster, BossRaidSkillType skillType) {
    startCast(caster, 0.0f, BossSkillType::None, skillType,
              [&](MonsterManager& manager, std::int64_t id) { return manager.getBossRaidSkillCoroutine(caster, skillType, id); });
}

std::optional<engine::Routine> MonsterManager::getSkillCoroutine(MonsterObject* caster, BossSkillType skillType, std::int64_t id) {
    switch (skillType) {
        case BossSkillType::KingMushroom: return KingMushroom(caster, skillType, id);
        case BossSkillType::SteelMammoth: return SteelMammoth(caster, skillType, id);
        case BossSkillType::KingScorpion: return KingScorpion(caster, skillType, id);
        case BossSkillType::KingHermitCrab: return KingHermitCrab(caster, skillType, id);
        case BossSkillType::KingSlime: return KingSlime(caster, skillType, id);
        // Without a routine startCast returns early, so BossSkillType::None uses up no id and
        // registers nothing.
        default: return std::nullopt;
    }
}

std::optional<engine::Routine> MonsterManager::getBossRaidSkillCoroutine(MonsterObject* caster, BossRaidSkillType skillType, std::int64_t id) {
    switch (skillType) {
        case BossRaidSkillType::SpawnMonster: return SpawnMonster(caster, skillType, id);
        case BossRaidSkillType::Heal: return Heal(caster, skillType, id);
        case BossRaidSkillType::Roar: return Roar(caster, skillType, id);
        default: return std::nullopt;
    }
}

// Nothing is drawn here: each listed boss type maps to one fixed skill. A null caster or another
// monster type gives None, for which getSkillCoroutine makes no routine.
MonsterManager::BossSkillType MonsterManager::getRandomBossSkillType(const MonsterObject* caster) {
    switch (caster == nullptr ? MonsterType::None : caster->currentMonsterType) {
        case MonsterType::KingMushroom: return BossSkillType::KingMushroom;
        case MonsterType::SteelMammoth: return BossSkillType::SteelMammoth;
        case MonsterType::KingScorpion: return BossSkillType::KingScorpion;
        case MonsterType::KingHermitCrab: return BossSkillType::KingHermitCrab;
        case MonsterType::KingSlime: return BossSkillType::KingSlime;
        default: return BossSkillType::None;
    }
}

MonsterManager::BossRaidSkillType MonsterManager::getRandomBossRaidSkillType() {
    return getRandomBossRaidSkillType([] { return engine::Random::range(0, static_cast<int>(BossRaidSkillType::Length)); });
}

// Rolls again while SpawnMonster comes up with five or more entries in the field list. The roll
// must be able to give another type, or the loop does not end on a full field.
MonsterManager::BossRaidSkillType MonsterManager::getRandomBossRaidSkillType(const std::function<int()>& roll) {
    for (;;) {
        const auto type = static_cast<BossRaidSkillType>(roll());
        if (type != BossRaidSkillType::SpawnMonster || totalCurrentFieldMonsterList.size() < kSpawnMonsterLimit) return type;
    }
}

// Looks at started casts only; one still in m_delayedSkillCoroutines does not count as casting.
bool MonsterManager::isCastingBossRaidSkill(const MonsterObject* caster, BossRaidSkillType skillType) {
    const auto found = totalSkillCoroutines.find(caster);
    if (found == totalSkillCoroutines.end()) return false;
    for (const auto& [id, data] : found->second)
        if (data->bossRaidSkillType == skillType) return true;
    return false;
}

// The pointer is borrowed from the registry. It must not be kept past the cast's removal, as the
// registry may hold the last owner.
MonsterManager::BossSkillCoroutineData* MonsterManager::getBossSkillCoroutineData(const MonsterObject* caster, std::int64_t id) {
    const auto found = totalSkillCoroutines.find(caster);
    if (found == totalSkillCoroutines.end()) return nullptr;
    const auto cast = found->second.find(id);
    return cast == found->second.end() ? nullptr : cast->second.get();
}

// Cancels everything the caster has, waiting casts first. If it had only waiting ones, the method
// returns before touching shader or state, because no cast had begun to change them.
void MonsterManager::clearSkillCoroutine(MonsterObject* caster) {
    if (const auto delayed = m_delayedSkillCoroutines.find(caster); delayed != m_delayedSkillCoroutines.end()) {
        const auto casts = std::move(delayed->second);
        m_delayedSkillCoroutines.erase(delayed);
        for (const auto& [id, data] : casts) stopCast(*data);
    }
    const auto found = totalSkillCoroutines.find(caster);
    if (found == totalSkillCoroutines.end()) return;
    // Taken off first: nothing a stop runs may walk a map being emptied.
    const auto casts = std::move(found->second);
    totalSkillCoroutines.erase(found);
    for (const auto& [id, data] : casts) stopCast(*data);
    if (caster == nullptr) return;
    caster->setShader(ResourcesManager::ShaderType::Default);
    leaveCastState(*caster);
}

// Cancels one cast. The caster leaves CastSkill only with its last running cast: with 4 and 5
// running, clearing 4 keeps the state, and clearing 5 drops the entry and sets Idle.
void MonsterManager::clearSkillCoroutine(const MonsterObject* caster, std::int64_t id) {
    if (const auto delayed = m_delayedSkillCoroutines.find(caster); delayed != m_delayedSkillCoroutines.end()) {
        if (const auto cast = delayed->second.find(id); cast != delayed->second.end()) {
            // This copy of the shared pointer keeps the data alive after the erase, until stopCast
            // is done with it.
            const auto data = cast->second;
            delayed->second.erase(cast);
            if (delayed->second.empty()) m_delayedSkillCoroutines.erase(delayed);
            stopCast(*data);
        }
    }
    const auto found = totalSkillCoroutines.find(caster);
    if (found == totalSkillCoroutines.end()) return;
    // Stays empty when the id is not registered, so the state change at the end is then skipped.
    PooledRef<MonsterObject> spawn;
    if (const auto cast = found->second.find(id); cast != found->second.end()) {
        const auto data = cast->second;
        found->second.erase(cast);
        spawn = data->caster;
        stopCast(*data);
        if (MonsterObject* live = spawn.get(); live != nullptr && data->bossRaidSkillType == BossRaidSkillType::Heal)
            live->setShader(ResourcesManager::ShaderType::Default);
    }
    // Looked up again because stopCast may have led to changes in the map, which would leave the
    // earlier iterator dangling.
    const auto still = totalSkillCoroutines.find(caster);
    if (still == totalSkillCoroutines.end() || !still->second.empty()) return;
    totalSkillCoroutines.erase(still);
    if (MonsterObject* live = spawn.get()) leaveCastState(*live);
}

void MonsterManager::skillAttack(MonsterObject* caster, CharacterObject* targetUnit, BossSkillType /*skillType*/,
                                 StatManagerTypes::StatType damageType, double damageMultiply, UnitManager::CrowdControlType ccType,
                                 float ccDuration, float ccValue, MovingObject::Direction knockbackDirection) {
    if (caster == nullptr || targetUnit == nullptr) return;
    // A caster without stats deals 0, yet the hit still goes through and its crowd control is
    // still applied.
    const double stat = caster->currentStat == nullptr ? 0.0 : caster->currentStat->getValue(damageType);
    const double damage = stat * engine::Random::range(kDamageSpreadMin, kDamageSpreadMax) * damageMultiply;
    const bool physical = damageType == StatManagerTypes::StatType::PhysicalDamage;
    // The target may go back to its pool inside its hit (a death): its crowd control needs it still there.
    const PooledRef<CharacterObject> target(targetUnit);
    // The damage goes into one of the first two arguments: PhysicalDamage into the first, any
    // other stat type into the second.
    targetUnit->decreaseHP(physical ? damage : 0.0, physical ? 0.0 : damage, caster, false, false, 1.0f, false, false);
    CharacterObject* still = target.get();
    if (still == nullptr || ccType == UnitManager::CrowdControlType::None) return;
    // Knockback takes its strength from ccValue and needs a direction; ccDuration is not used for
    // it.
    if (ccType == UnitManager::CrowdControlType::Knockback)
        still->setCrowdControl(ccType, static_cast<double>(ccValue), knockbackDirection, true);
    else
        still->setCrowdControl(ccType, ccDuration, static_cast<double>(ccValue));
}

// Cuts HP down to a share of the maximum and does not raise it. With maxHP 1000 and fraction 0.3,
// a target at 800 is cut by 500, while one at 200 gets a cut of 0.
void MonsterManager::cutHP(MonsterObject* caster, CharacterObject* targetUnit, double fraction) {
    if (targetUnit == nullptr) return;
    const double keep = fraction * targetUnit->maxHP;
    const double cut = targetUnit->currentHP > keep ? targetUnit->currentHP - keep : 0.0;
    targetUnit->decreaseHP(cut, 0.0, caster, false, false, 1.0f, true, true);
}
