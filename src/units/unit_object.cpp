/*
 * Runs a fighting unit from spawn to pool return, with its anchor points, hit points and crowd
 * control. initUnit clears what an earlier use left behind before stats and position are set, and
 * deInit hands back effects and the pet. Damage and heals meet in currentHP, whose zero value
 * marks the dead and gates healing, crowd control and the return to Idle. setCrowdControl lists a
 * record and starts a routine that ends it through stopCrowdControl; list membership tells that
 * routine whether it may still touch the unit. Stun, Knockback and death share one state lock, so
 * each path opens it before changing state.
 */
#include "units/unit_object.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/fade_ui.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/util/random.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "monsters/pet_manager.h"
#include "monsters/pet_object.h"
#include "online/server_manager.h"
#include "units/character_object.h"
#include "units/warrior_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"

namespace {
using S = StatManager::StatType;

// A missing record reads as 0 for every stat, which makes the callers below skip their heal,
// counter-attack or resistance instead of failing.
double statOf(const std::shared_ptr<UnitManager::StatData>& stat, S type) {
    return stat == nullptr ? 0.0 : stat->getValue(type);
}

// The point of the unit's rectangle between its edges, both bounds included.
float between(float low, float high) { return engine::Random::range(low, high); }
}  // namespace

// Returns a reference to one function shared by all units, so assigning through it installs the
// handler. It starts empty, and calling an empty std::function throws, hence the test before each
// use.
std::function<void(const UnitObject::FloatingText&)>& UnitObject::floatingTextHook() {
    static std::function<void(const FloatingText&)> hook;
    return hook;
}

// ---- typed views ----

CharacterObject* UnitObject::myCharacterObject() {
    // The answer is cached for the object's life. It must not be asked for while a base
    // constructor runs: dynamic_cast would not see the derived type yet, and 2 would stick.
    if (m_isCharacter == 0) m_isCharacter = dynamic_cast<CharacterObject*>(this) != nullptr ? 1 : 2;
    return m_isCharacter == 1 ? static_cast<CharacterObject*>(this) : nullptr;
}

MonsterObject* UnitObject::myMonsterObject() {
    if (m_isMonster == 0) m_isMonster = dynamic_cast<MonsterObject*>(this) != nullptr ? 1 : 2;
    return m_isMonster == 1 ? static_cast<MonsterObject*>(this) : nullptr;
}

// ---- anchor points ----

std::optional<engine::Vector2> UnitObject::bonePosition(const char* boneName) const {
    // Either the view or its skeleton may be absent; both cases end as "no bone", so callers need
    // a single fallback.
    const engine::WorldSkeleton* view = cachedSkeleton.get();
    const engine::Skeleton* skeleton = view == nullptr ? nullptr : view->skeleton();
    if (skeleton == nullptr) return std::nullopt;
    return skeleton->bonePosition(boneName);
}

// Prefers the skeleton's own node, then the view, then the unit itself. The resulting z is
// replaced by the unit's, so anchor points keep the unit's depth whatever the skeleton's transform
// does to z.
engine::Vector3 UnitObject::fromSkeleton(engine::Vector3 local) const {
    const engine::Transform* space = nullptr;
    if (const engine::GameObject* node = cachedSkeletonTransform.get())
        space = &node->transform();
    else if (const engine::WorldSkeleton* view = cachedSkeleton.get())
        space = &view->transform();
    else
        space = &transform();
    engine::Vector3 world = space->transformPoint(local);
    world.z = transform().position().z;
    return world;
}

// The result's space depends on the bone: skeleton space when "center" exists, world space
// otherwise. Callers have to test the bone before passing the point to fromSkeleton, or the unit's
// position would be applied twice.
engine::Vector3 UnitObject::centerLocalPosition() const {
    if (const auto bone = bonePosition("center")) return {bone->x, bone->y, 0.0f};
    return transform().position() + engine::Vector3{0.0f, 0.35f, 0.0f};
}

engine::Vector3 UnitObject::centerPosition() const {
    // Without the bone the local point is already the world point.
    if (!bonePosition("center")) return centerLocalPosition();
    return fromSkeleton(centerLocalPosition());
}

engine::Vector3 UnitObject::headPosition() const {
    // The bone is tested here because headLocalPosition doubles the centre point. That is right
    // for a skeleton-space offset, but would double a world position.
    if (!bonePosition("center")) return transform().position() + engine::Vector3{0.0f, 0.7f, 0.0f};
    return fromSkeleton(headLocalPosition());
}

engine::Vector3 UnitObject::topLocalPosition() const {
    const auto bone = bonePosition("center");
    if (!bone) return transform().position() + engine::Vector3{0.0f, 0.7f, 0.0f};
    // The top is taken as twice the centre's height, then raised for bosses. A bone at 0.5 gives
    // 1.0 for ordinary units, 1.45 for a boss or mini-boss and 1.05 for KingHermitCrab.
    float y = bone->y * 2.0f;
    if (const MonsterObject* monster = myMonsterObject(); monster != nullptr && (monster->isBoss || monster->isMiniBoss))
        y *= monster->currentMonsterType == MonsterManager::MonsterType::KingHermitCrab ? 1.05f : 1.45f;
    return {bone->x, y, transform().position().z};
}

engine::Vector2 UnitObject::topPosition() const {
    // As in headPosition, the fallback is already a world point and must skip the transform.
    if (!bonePosition("center")) return topLocalPosition().xy();
    return fromSkeleton(topLocalPosition()).xy();
}

engine::Vector2 UnitObject::topPositionForDamageText() const {
    engine::Vector2 top = topPosition();
    // The scatter keeps numbers from quick successive hits on a large monster from being drawn at
    // exactly the same spot.
    if (const MonsterObject* monster = myMonsterObject(); monster != nullptr && (monster->isBoss || monster->isMiniBoss)) {
        top.x += engine::Random::range(-0.4f, 0.4f);
        top.y += engine::Random::range(-0.2f, 0.2f);
    }
    return top;
}

engine::Vector3 UnitObject::shootPosition() const {
    if (const auto bone = bonePosition("fire")) return fromSkeleton({bone->x, bone->y, 0.0f});
    return transform().position() + engine::Vector3{0.0f, 0.35f, 0.0f};
}

engine::Vector3 UnitObject::centerPositionForProjectileAttack() const {
    // Units that are not monsters are hit at their centre. For a monster at (2, 1) with scale 1
    // and a 0.6 x 0.95 rectangle, x falls in 1.7 to 2.3 and y in 1 to 1.95.
    if (myMonsterObject() == nullptr) return centerPosition();
    const Util::Rect rect = unitColliderRect();
    const float x = between(rect.x, rect.x + rect.width);
    const float y = between(rect.y, rect.y + rect.height);
    return {x, y, transform().position().z};
}

// ---- life cycle ----

void UnitObject::initUnit() {
    // Hit points are not refilled here; a caller that wants a full unit also needs refreshHP.
    lastHealRequestTime = ServerManager::utcNow();
    setTimeScale(State::Idle, 1.0f);
    initialGameMode = GameManager::currentGameMode;
    clearAllEffects();
    lastAttackerData.reset();
    isInited = true;
    m_timerForHeal = 0.0f;

    // This copy is used again for the final position below, so x and y set by any call in between
    // are overwritten.
    engine::Vector3 p = transform().position();
    GroundObject* ground = GroundManager::getStayingGround(p.xy());
    currentStayingGround = ground;
    if (ground != nullptr) {
        p.y = GroundManager::getStayingGroundPosition(p.xy(), ground).y;
        transform().setPosition(p);
    }

    m_lastShowCCObjectTypeIndex = 0;
    // clearAllCrowdControl opens the lock only for a living unit that was stunned or pushed. The
    // explicit unlock after it also frees a unit whose lock was closed by its death. Stats come
    // last, when no old Slow or Fear is listed.
    clearAllCrowdControl();
    setStateLock(false);
    refreshStat();

    // Depth follows height: a unit at y = 3 gets z = 0.1, so units standing lower have the smaller
    // z.
    transform().setPosition({p.x, p.y, p.y / 30.0f});
    refreshRectSize();
    setShader(ResourcesManager::ShaderType::Default);
}

void UnitObject::deInit() {
    isInited = false;
    clearAllEffects();
    // The handle reads null if the pet has already gone back to its pool, and the manager may be
    // absent, so both are tested. The handle is dropped either way.
    if (PetObject* pet = currentFollowingPet.get()) {
        if (PetManager* pets = PetManager::instance()) pets->clearPet(pet, false);
    }
    currentFollowingPet.reset();
}

void UnitObject::clearAllEffects() {
    // A handle to an effect that went back by itself (and maybe serves someone else now) reads null.
    for (const auto& effect : totalUnitEffectObjectList)
        if (engine::GameObject* object = effect.get()) ObjectPool::Recycle(object);
    totalUnitEffectObjectList.clear();
}

void UnitObject::refreshRectSize() {
    if (const CharacterObject* character = myCharacterObject()) {
        using C = CharacterManager::CharacterType;
        const C type = character->currentCharacterType;
        // A character of any other type keeps the size it already had, because the return below
        // also skips the default.
        if (type == C::Warrior || type == C::Archer || type == C::Wizard) m_unitBaseRectSize = {1.0f, 0.95f};
        return;
    }
    m_unitBaseRectSize = {0.6f, 0.95f};
}

void UnitObject::setShader(ResourcesManager::ShaderType shaderType) {
    const std::string* shader = ResourcesManager::getShader(shaderType);
    engine::WorldSkeleton* view = cachedSkeleton.get();
    if (shader == nullptr || view == nullptr || view->skeleton() == nullptr) return;
    // Assigned only on a difference, so repeated calls with the same shader leave the view
    // untouched.
    if (view->shader != *shader) view->shader = *shader;
}

void UnitObject::refreshHP() {
    // Without a stat record there is no maximum to take.
    if (currentStat != nullptr) currentHP = maxHP = currentStat->getValue(S::BaseHp);
}

// ---- hit points ----

void UnitObject::writeHpProgress() {
    // Units that are not characters, and characters without a data record, have nowhere to store
    // the share. It is a percentage: 30 of 120 hit points is written as 25.
    CharacterObject* character = myCharacterObject();
    if (character == nullptr || character->currentCharacterData == nullptr) return;
    // A maximum of 0 would write NaN into the save.
    character->currentCharacterData->hpProgress = maxHP > 0.0 ? currentHP / maxHP * 100.0 : 0.0;
}

void UnitObject::decreaseHP(double physicalDamage, double magicalDamage, UnitObject* attacker, bool /*isCritical*/,
                            bool /*isSkill*/, float /*damageTextScale*/, bool /*forceDamage*/,
                            bool /*isIgnoreInvincible*/) {
    // A negative (or NaN) amount would heal past the maximum.
    physicalDamage = std::max(0.0, physicalDamage);
    // The argument order matters: std::max returns its first argument when the comparison is
    // false, so NaN becomes 0 here. Swapped, NaN would pass through into currentHP.
    magicalDamage = std::max(0.0, magicalDamage);
    currentHP = std::max(currentHP - physicalDamage, 0.0);
    currentHP = std::max(currentHP - magicalDamage, 0.0);
    writeHpProgress();
    // A stun or push may be holding the lock, so it is opened to let Die in and closed again to
    // keep later state changes out.
    if (currentHP <= 0.0) {
        setStateLock(false);
        setState(State::Die);
        setStateLock(true);
    }
    // A new record replaces the old one on every call, even for 0 damage. Code still holding the
    // earlier pointer keeps that hit's values.
    lastAttackerData = std::make_shared<UnitManager::AttackerData>(attacker, physicalDamage + magicalDamage);
}

void UnitObject::increaseHP(double value) {
    if (currentHP <= 0.0) return;
    value = std::max(0.0, value);
    // Only what was really restored is kept for the text: at 90 of 100, a heal of 25 shows 10, and
    // at full health nothing is shown.
    const double healed = std::min(maxHP - currentHP, value);
    currentHP = std::min(currentHP + healed, maxHP);
    writeHpProgress();
    const CharacterObject* character = myCharacterObject();
    if (currentUnitType != UnitManager::UnitType::Character || character == nullptr || healed <= 0.0 || !character->isMine)
        return;
    // None counts as 0, which centres the text; otherwise the offset runs against the direction's
    // sign, placing the text behind the unit.
    const float facing = currentDirection == Direction::None ? 0.0f : static_cast<float>(currentDirection);
    if (const auto& show = floatingTextHook())
        show(FloatingText{FloatingText::Kind::Heal, topPosition() + engine::Vector2{facing * -0.3f, 0.35f}, healed, {}, 1.0f});
}

void UnitObject::lifeSteal(double /*damage*/) {
    // The stat is a percentage of maxHP, not of the damage dealt: with 2000 maxHP, a stat of 1
    // heals 20.
    const double amount = maxHP / 100.0 * std::min(statOf(currentStat, S::LifeSteal), StatManager::maxLifeSteal);
    if (amount > 0.0) increaseHP(amount);
}

void UnitObject::autoHealEvent() {
    const double heal = statOf(currentStat, S::HpHeal);
    if (heal > 0.0) increaseHP(heal);
}

void UnitObject::tryCounterAttack(UnitObject* targetUnit) {
    if (targetUnit == nullptr) return;
    // Share is a percentage of both damage stats together: 20 with 300 physical and 100 magical
    // gives 80, and a CriticalDamage of 150 raises that to 120.
    const double share = statOf(currentStat, S::CounterAttack);
    if (share <= 0.0) return;
    const double phys = statOf(currentStat, S::PhysicalDamage);
    const double mag = statOf(currentStat, S::MagicalDamage);
    double damage = share / 100.0 * (phys + mag);

    bool isCritical = false;
    bool isSuperCritical = false;
    // The roll has steps of 0.01 percent, and the strict comparison means a chance of 0 never
    // succeeds.
    if (engine::Random::range(0, 10000) / 100.0 < statOf(currentStat, S::CriticalChance)) {
        damage *= statOf(currentStat, S::CriticalDamage) / 100.0;
        isCritical = true;
        if (const auto* warrior = dynamic_cast<const WarriorObject*>(this)) {
            using P = CharacterManager::PassiveSkillType;
            const DataManager::CharacterData* record = warrior->currentCharacterData.get();
            // Reached only after a normal critical hit, so its multiplier stacks on the critical
            // one. The roll is finer, in steps of 0.0001 percent.
            if (engine::Random::range(0, 1000000) / 10000.0 <= CharacterManager::getPassiveSkillValue(record, P::DeathSword, 1, true)) {
                isSuperCritical = true;
                damage *= CharacterManager::getPassiveSkillValue(record, P::DeathSword, 2, true) / 100.0;
            }
        }
    }

    // The whole strike goes to the kind with the larger stat, though both stats fed the amount; a
    // tie counts as magical.
    const bool physical = phys > mag;
    targetUnit->decreaseHP(physical ? damage : 0.0, physical ? 0.0 : damage, this, isCritical, isSuperCritical, 1.0f, false,
                           false);
    if (isSuperCritical) {
        const double shown = physical ? UnitManager::calculatePhysicalDamage(targetUnit, this, damage, 0.0)
                                      : UnitManager::calculateMagicalDamage(targetUnit, this, damage, 0.0);
        if (const auto& show = floatingTextHook())
            show(FloatingText{FloatingText::Kind::SuperCritical, targetUnit->topPositionForDamageText() + engine::Vector2{0.0f, 0.55f},
                              shown, {}, 1.0f});
    }
    if (const CharacterObject* character = myCharacterObject(); character != nullptr && character->isMine)
        AudioManager::playEffectSound("fx_hit", 0.1f);
}

// ---- per frame ----

void UnitObject::onFrame() {
    // The Slow, Silence and Fear icons take turns in front.
    const CCType front = m_lastShowCCObjectTypeIndex == 1   ? CCType::Slow
                         : m_lastShowCCObjectTypeIndex == 2 ? CCType::Silence
                         : m_lastShowCCObjectTypeIndex == 3 ? CCType::Fear
                                                            : CCType::None;
    // A smaller z puts an icon in front. Stun and Knockback take no turns and are left alone.
    for (const auto& data : m_currentCCData) {
        if (data->currentCCType == CCType::Stun || data->currentCCType == CCType::Knockback) continue;
        engine::GameObject* icon = data->effectObject.get();
        if (icon == nullptr) continue;
        engine::Vector3 local = icon->transform().localPosition();
        local.z = data->currentCCType == front ? -0.1f : 0.1f;
        icon->transform().setLocalPosition(local);
    }
    // The index runs 1, 2, 3 and back to 1 whether or not those kinds are active, so with a single
    // icon it simply moves back and forth in depth. A change shows from the next frame, as the
    // front kind was chosen above.
    m_ccObjectChangeTimer += GameManager::deltaTime();
    if (m_ccObjectChangeTimer > 0.5f) {
        m_ccObjectChangeTimer = 0.0f;
        if (++m_lastShowCCObjectTypeIndex >= 4) m_lastShowCCObjectTypeIndex = 1;
    }

    if (currentStat == nullptr) return;
    m_timerForHeal += GameManager::deltaTime();
    // A loop, so a long frame loses no heal: 4 s stored plus a 7 s frame gives two heals and
    // leaves 1 s. Without stats the timer does not advance at all.
    while (m_timerForHeal >= autoHealInterval) {
        m_timerForHeal -= autoHealInterval;
        autoHealEvent();
    }
}

// ---- state init hooks ----

void UnitObject::idleInit() { playBoneAnimation(State::Idle, 0); }
void UnitObject::moveInit() { playBoneAnimation(State::Move, 0); }
void UnitObject::attackInit() { playBoneAnimation(State::Attack, 0); }
void UnitObject::castSkillInit() { playBoneAnimation(State::CastSkill, 0); }
void UnitObject::dieInit() { playBoneAnimation(State::Die, 0); }
void UnitObject::waitInit() { playBoneAnimation(State::Wait, 0); }
void UnitObject::chattingInit() { playBoneAnimation(State::Chatting, 0); }

// ---- crowd control ----

std::shared_ptr<UnitManager::CrowdControlData> UnitObject::getCCData(CCType type) const {
    for (const auto& data : m_currentCCData)
        if (data != nullptr && data->currentCCType == type) return data;
    return nullptr;
}

namespace {
// Each icon kind's pool and its height above the unit's top.
struct IconPlace {
    const char* pool;
    float above;
};
// Knockback has no icon and yields nothing, which setCrowdControl relies on to skip the spawn.
std::optional<IconPlace> iconOf(UnitManager::CrowdControlType type) {
    using C = UnitManager::CrowdControlType;
    switch (type) {
        case C::Stun: return IconPlace{"@CC_Stun", 0.3f};
        case C::Slow: return IconPlace{"@CC_Slow", 0.95f};
        case C::Silence: return IconPlace{"@CC_Silence", 0.95f};
        case C::Fear: return IconPlace{"@CC_Fear", 0.95f};
        default: return std::nullopt;
    }
}
}  // namespace

void UnitObject::setCrowdControl(CCType type, float duration, double value, MovingObject::Direction knockBackDirection,
                                 bool knockbackIgnoreGround) {
    if (currentState == State::Die || currentHP <= 0.0) return;
    if (const MonsterObject* monster = myMonsterObject()) {
        // Bosses cannot be pushed and their stuns last about a third: 3 s becomes 0.999 s. A
        // mini-boss can be pushed, and the same stun lasts 1.998 s.
        if (monster->isBoss) {
            if (type == CCType::Knockback) return;
            if (type == CCType::Stun) duration *= 0.333f;
        } else if (monster->isMiniBoss && type == CCType::Stun) {
            duration *= 0.666f;
        }
    }
    // CCIgnore is a percent chance to shrug off the whole effect. It is rolled before any state,
    // record or icon changes, so a resisted control leaves nothing to undo.
    if (const double resist = statOf(currentStat, S::CCIgnore); resist > 0.0 && resist > engine::Random::range(0, 10000) / 100.0) {
        if (const auto& show = floatingTextHook()) {
            const float x = engine::Random::range(-0.2f, 0.2f);
            show(FloatingText{FloatingText::Kind::Editable, topPosition() + engine::Vector2{x, 0.15f}, 0.0, "IMMUNE", 1.0f});
        }
        return;
    }
    // A negative Slow counts as 0, and the cap keeps a Slow below the full 100 percent.
    if (type == CCType::Slow) value = std::clamp(value, 0.0, 99.0);
    if (type == CCType::Stun || type == CCType::Knockback) {
        // The nested CrowdControl init sets Idle while the lock is still open; the lock then holds it.
        setStateLock(false);
        setState(State::CrowdControl);
        setStateLock(true);
    }

    // One record per kind is refreshed rather than stacked. With a Slow of 30 and 2 s left, a new
    // 50 for 1 s gives 50 for 2 s, while a new 20 for 10 s changes neither value nor time.
    std::shared_ptr<UnitManager::CrowdControlData> data = getCCData(type);
    if (data == nullptr) {
        data = std::make_shared<UnitManager::CrowdControlData>();
        data->currentCCType = type;
        data->remainTime = duration;
        data->value = value;
        // A push waits for its routine until its end point has been computed below.
        if (type != CCType::Knockback) data->ccRoutine = startRoutine(crowdControlUpdate(data));
        m_currentCCData.push_back(data);
    } else if (value >= data->value) {
        data->remainTime = std::max(data->remainTime, duration);
        data->value = value;
    }

    if (type == CCType::Knockback) {
        // The end point follows the newest push even when it is weaker than the recorded value.
        data->knockbackPosition = knockbackEndPosition(knockBackDirection, value, knockbackIgnoreGround);
        // A second push while one runs replaces it rather than doubling the speed.
        if (data->ccRoutine) stopRoutine(data->ccRoutine);
        data->ccRoutine = startRoutine(crowdControlUpdate(data));
    } else if (const auto icon = iconOf(type); icon && !data->effectObject) {
        const engine::Vector2 at = topPosition() + engine::Vector2{0.0f, icon->above};
        data->effectObject = ObjectPool::Spawn<engine::GameObject>(icon->pool, {at.x, at.y, 0.0f});
    }
    // Runs after the record is listed and its value set, so the refresh can take the new strength
    // into account.
    if (type == CCType::Slow || type == CCType::Fear) refreshStat();

    if (engine::GameObject* icon = data->effectObject.get()) {
        // The icon follows the unit.
        icon->setParent(nullptr, true);
        // Set while the icon has no parent, where local and world scale are the same, so the
        // unit's own scale does not enter into it.
        icon->transform().setLocalScale(engine::Vector3::one());
        icon->setParent(&gameObject(), true);
    }
}

engine::Vector2 UnitObject::knockbackEndPosition(MovingObject::Direction direction, double value, bool ignoreGround) {
    const engine::Vector3 p = transform().position();
    // The direction's numeric value supplies the sign, and value the distance.
    float x = p.x + static_cast<float>(static_cast<double>(direction) * value);
    // A unit on no platform keeps only the field's limits.
    if (GroundObject* ground = currentStayingGround.get(); !ignoreGround && ground != nullptr) {
        // Stops 0.15 short of the platform's edge: with a right edge at 5, a push reaching 6 ends
        // at 4.85.
        if (direction == Direction::Left)
            x = std::max(x, ground->leftTopPosition().x + 0.15f);
        else
            x = std::min(x, ground->rightTopPosition().x - 0.15f);
    }
    const FieldManager* fields = FieldManager::instance();
    if (const FieldObject* field = fields == nullptr ? nullptr : fields->currentFieldObject.get()) {
        const float low = field->leftVertextPoint().x + 0.3f;
        const float high = field->rightVertextPoint().x - 0.3f;
        // std::clamp requires low <= high, which a very narrow field breaks: edges at 0 and 0.4
        // give 0.3 and 0.1, so the middle, 0.2, is used.
        x = low <= high ? std::clamp(x, low, high) : (low + high) * 0.5f;
    }
    return {x, p.y};
}

// The record is taken by value so that the coroutine's frame shares ownership across its waits; a
// reference could outlive the caller's pointer.
engine::Routine UnitObject::crowdControlUpdate(std::shared_ptr<UnitManager::CrowdControlData> data) {
    // This wait lets setCrowdControl finish first. It lists a new record only after starting the
    // routine, and the membership test below would otherwise end it at once.
    co_await engine::nextFrame();
    // A record stopped or cleared from outside is over: its routine ends without touching the unit.
    const auto listed = [this, &data] {
        return std::find(m_currentCCData.begin(), m_currentCCData.end(), data) != m_currentCCData.end();
    };
    // A push ends by distance and ignores remainTime.
    if (data->currentCCType == CCType::Knockback) {
        for (;;) {
            if (!listed()) co_return;
            if (!GameManager::isPause) {
                const float step = 7.5f * GameManager::deltaTime();
                const engine::Vector3 p = transform().position();
                const float target = data->knockbackPosition.x;
                const float x = p.x > target ? p.x - step : p.x + step;
                transform().setPosition({x, p.y, 0.0f});
                // Snapping within one step prevents swinging around the target. At 0.02 s per
                // frame the step is 0.15; with 0.1 to go, x passes the target by 0.05 and is then
                // set exactly onto it.
                if (std::abs(target - x) <= step) {
                    transform().setPosition({target, p.y, 0.0f});
                    stopCrowdControl(data, true);
                    co_return;
                }
            }
            co_await engine::nextFrame();
        }
    }
    for (;;) {
        if (!listed()) co_return;
        // Tested before counting down, so a duration of 0 ends at the routine's first check. While
        // paused the routine keeps waiting but uses up no time.
        if (data->remainTime <= 0.0f) {
            stopCrowdControl(data, true);
            co_return;
        }
        if (!GameManager::isPause) data->remainTime -= GameManager::deltaTime();
        co_await engine::nextFrame();
    }
}

void UnitObject::stopCrowdControl(const std::shared_ptr<UnitManager::CrowdControlData>& data, bool removeList) {
    if (data == nullptr) return;
    // Keeps the record alive through the removal below.
    const std::shared_ptr<UnitManager::CrowdControlData> record = data;
    if (engine::GameObject* icon = record->effectObject.get()) ObjectPool::Recycle(icon);
    record->effectObject.reset();
    // Removal precedes the refresh below, so an ended Slow or Fear is no longer listed when stats
    // are taken. With removeList false the record stays listed, which is why the lock test skips
    // it explicitly.
    if (removeList) std::erase(m_currentCCData, record);
    switch (record->currentCCType) {
        case CCType::Stun:
        case CCType::Knockback: {
            // The lock opens once no other stun or push holds it.
            const bool held = std::any_of(m_currentCCData.begin(), m_currentCCData.end(), [&](const auto& other) {
                return other != record && (other->currentCCType == CCType::Stun || other->currentCCType == CCType::Knockback);
            });
            // A dead unit must keep its closed lock, or Idle would replace Die.
            if (currentHP > 0.0 && !held) {
                setStateLock(false);
                setState(State::Idle);
            }
            break;
        }
        case CCType::Slow:
        case CCType::Fear: refreshStat(); break;
        default: break;
    }
}

void UnitObject::clearAllCrowdControl() {
    // Emptied first: the refresh below must not see a Slow or Fear that is being cleared.
    const auto records = std::exchange(m_currentCCData, {});
    bool wasHeld = false;
    bool statChanged = false;
    // Works on the detached copy, so the loop does not depend on the live list.
    for (const auto& data : records) {
        if (data->ccRoutine) stopRoutine(data->ccRoutine);
        data->ccRoutine = {};
        if (engine::GameObject* icon = data->effectObject.get()) ObjectPool::Recycle(icon);
        data->effectObject.reset();
        wasHeld = wasHeld || data->currentCCType == CCType::Stun || data->currentCCType == CCType::Knockback;
        statChanged = statChanged || data->currentCCType == CCType::Slow || data->currentCCType == CCType::Fear;
    }
    // Done once after the loop: with the list already empty, no remaining stun or push can need
    // the lock, and a dead unit stays in Die.
    if (wasHeld && currentHP > 0.0) {
        setStateLock(false);
        setState(State::Idle);
    }
    if (statChanged) refreshStat();
}
