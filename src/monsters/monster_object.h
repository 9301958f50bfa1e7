#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/pooled_ref.h"
#include "core/record/ordered_map.h"
#include "data/data_manager.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/routine/routine.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_manager_types.h"
#include "units/moving_object.h"
#include "units/unit_object.h"
#include "units/wizard_object.h"

class CharacterObject;
class HPGaugeObject;
class MonsterSpawner;
class TargetingMarkObject;

// One monster on the field: a normal monster, a mini-boss or a boss of any kind and game mode, set
// up by initMonster and initUnit each time it is spawned from "@Monster". It takes hits with
// evasion, its damage record per attacker and its reaction, flashes red, carries the archer's mark
// and the wizards' orb marks. It idles and wanders in its band, chases its target, hurts the
// characters it touches, and as a boss or mini-boss attacks and casts on its count-downs. Its death
// hands out the kill's rewards.
class MonsterObject : public UnitObject {
    VELOR_CLASS(MonsterObject)
public:
    using CharacterDataRef = std::shared_ptr<DataManager::CharacterData>;
    // Per attacking character's record, in the order of first hits.
    using DamageRecord = record::OrderedMap<CharacterDataRef, double, std::hash<CharacterDataRef>, std::equal_to<CharacterDataRef>>;
    using OrbMarkMap =
        record::OrderedMap<CharacterDataRef, WizardObject::OrbMarkData, std::hash<CharacterDataRef>, std::equal_to<CharacterDataRef>>;

    static constexpr const char* poolName = "@Monster";
    static constexpr const char* orbMarkPoolName = "@OrbMarkObject";
    // Game seconds an archer's mark stays without a new stack, and a wizard's orb mark at all.
    static constexpr float markDuration = 5.0f;
    static constexpr float orbMarkDuration = 5.0f;
    // The local scale of a mini-boss, a raid boss, any other boss and a normal monster.
    static constexpr float miniBossScale = 2.0f;
    static constexpr float bossRaidBossScale = 3.5f;
    static constexpr float bossScale = 2.5f;
    // Half the width of the wander band around the spawn point, and the margin kept from the
    // field's edges.
    static constexpr float moveRange = 1.5f;
    static constexpr float fieldEdgeMargin = 0.3f;
    // The hit flash: the seconds between its colour changes and the changes it makes.
    static constexpr float hitFlashInterval = 0.04f;
    static constexpr int hitFlashChanges = 3;

    MonsterManager::MonsterType currentMonsterType = MonsterManager::MonsterType::None;
    // The floating HP bar, made on the first hit.
    PooledRef<HPGaugeObject> currentHPGaugeObject;
    bool isMiniBoss = false;
    bool isBoss = false;
    // The spawn point that owns the monster, or none.
    engine::Ref<MonsterSpawner> parentSpawner;
    // The character the monster chases and attacks.
    PooledRef<CharacterObject> attackTargetCharacter;
    // Empty until a hit finds the monster in Idle or Move without a target, then true.
    std::optional<bool> m_isAttackedForBossRaid;
    // The walkable span of the monster's ground (chasing stops at its x) and the wander band.
    engine::Vector2 m_groundMinPosition{};
    engine::Vector2 m_groundMaxPosition{};
    engine::Vector2 m_moveMinPosition{};
    engine::Vector2 m_moveMaxPosition{};
    // The height kept while chasing.
    float m_originYPos = 0.0f;
    // Seconds since the target was last confirmed.
    float followCharacterTimer = 0.0f;
    // The unit whose hit killed the monster.
    PooledRef<UnitObject> m_attackerCharacter;
    // Damage dealt per attacking character, never more than the HP the monster still had.
    DamageRecord m_attackCharacterList;
    // The archer's stacking mark and the seconds since it was last raised.
    PooledRef<TargetingMarkObject> m_currentTargetingMarkObject;
    float m_timerForMarkDisapprear = 0.0f;
    // The running hit flash.
    engine::RoutineHandle m_decreaseHPEffectUpdateCoroutine;
    bool m_isSnowKnightSlowEnabled = false;
    // One orb mark per wizard's record.
    OrbMarkMap m_orbMarkData;
    // The boss skill the cast state will cast.
    MonsterManager::BossSkillType m_targetBossSkillType = MonsterManager::BossSkillType::None;
    // Count-downs of the boss's attack, crowd-control skill, pattern and raid skill.
    float m_timerForAttack = 0.0f;
    float m_timerForCCSkill = 0.0f;
    float m_timerForSkill = 0.0f;
    float m_timerForBossRaidSkill = 0.0f;
    // Set when a cast starts.
    bool m_isAttacked = false;
    // The warning shown during a crowd-control or raid skill's wind-up.
    PooledRef<engine::GameObject> m_ccEffect;

    // The unit base's monster rectangle until initUnit sizes it again.
    MonsterObject() { m_unitBaseRectSize = {0.6f, 0.95f}; }

    // Kind, level, flags, size (2 mini-boss, 3.5 raid boss, 2.5 other boss, else 1) and the cast
    // animation's speed; the spawn operations call it before initUnit.
    void initMonster(MonsterManager::MonsterType monsterType, std::int64_t level, bool isMiniBossMonster, bool isBossMonster);
    // The full reset of a freshly spawned monster: unit base, skills stopped, HP, marks and records
    // cleared, the kind's skeleton, bar and flash gone, fade-in, target, bounds, first state, depth
    // and count-downs.
    void initUnit() override;
    // A restored monster's maximum and current HP and its position (depth 0).
    void resettingHP(double targetMaxHP, double targetCurrentHP, engine::Vector2 position);
    // The monster rules' stats of the current game mode, the raid's lighter normal monsters, the
    // attack interval and the Slow and Fear.
    void refreshStat() override;
    // Takes a hit (forceDamage and isIgnoreInvincible have no effect on monsters).
    void decreaseHP(double physicalDamage, double magicalDamage, UnitObject* attacker, bool isCritical, bool isSkill,
                    float damageTextScale, bool forceDamage, bool isIgnoreInvincible) override;
    // The unit's crowd control; a Stun or Silence then breaks off the boss skills and the wind-up.
    void setCrowdControl(CCType type, float duration, double value, MovingObject::Direction knockBackDirection,
                         bool knockbackIgnoreGround) override;
    using UnitObject::setCrowdControl;
    // Unit clean-up when the field is cleared; a living monster is recorded with its spawner.
    void deInit() override;
    // The death: the Die animation, orb marks off, the quest, daily quest and fever progress of
    // the kill, the kill counter, drops and experience, the manager's after-kill steps, then the
    // fade-out back to the pool and off the field's list.
    void dieInit() override;
    // The multi-kill count, the steal achievement, the experience and the field's drops for the
    // largest damager on the field; nothing without a killer.
    void dropEvent();
    // The experience of the kill in the field, the raid and a cleared dungeon: party share with
    // 0.8 for its best damager and 0.6 for the others, others by their share, with the penalty,
    // ExtraEXP, the experience event and the friend bonus.
    void shareExp();

    // One archer's stack more, making the mark on the first; markBrokenAction runs when it breaks.
    virtual void increaseMark(std::function<void()> markBrokenAction);
    void clearMark();
    // Puts that wizard's orb mark on the monster for 5 s of game time, replacing its old one.
    void setOrbMark(const CharacterDataRef& targetCharacterData);
    // Takes that wizard's orb mark off, or every mark without a record.
    void clearOrbMark(const CharacterDataRef& targetCharacterData = nullptr);
    bool isOrbMarkedMonster(const CharacterDataRef& targetCharacterData) const;
    // The snow-knight slow: on while a character on the field wears the skin, off otherwise.
    void refreshSnowKnightSkin();
    // Gives the HP bar back to its pool and forgets it; the bar calls it when it closes.
    virtual void resetHPGaugeBar();
    // Draws the count-downs: all four with refreshAll, else the one of the skill type.
    void refreshSkillTargetTime(MonsterManager::BossSkillType skillType, bool refreshAll);

    // The hit flash of a normal monster (red for 0.04 s, three changes); stopping it shows white.
    void startHitFlash();
    void stopHitFlash();

    // ---- behaviour ----
    // Game seconds without a hit after which a monster gives up its target.
    static constexpr float followTimeout = 14.0f;
    static constexpr float bossFollowTimeout = 35.0f;
    // Within this distance of its target a boss or mini-boss casts.
    static constexpr float castRange = 9.0f;
    // The wind-up of the crowd-control and raid casts, in engine seconds.
    static constexpr float windUpDuration = 0.9f;
    static constexpr const char* bossAttackEffectPoolName = "@Effect_KingMushroomAttackEffect";
    static constexpr const char* ccWarningPoolName = "@Effect_BossSkill_1";
    static constexpr const char* raidWarningPoolName = "@Effect_BossSkill_2";

    // Idle waits 1.5 to 4.5 s (the short wait after a cast), then Move; a boss with a target waits
    // in its attack rectangle and chases out of it; the raid boss stays in Idle.
    engine::Routine Idle() override;
    // Without a target a wander walk to a random point of the band, back to Idle on arrival.
    void moveInit() override;
    // The chase: 1 unit past the target, re-aimed every 1.5 to 2.2 s (a boss straight at it until
    // it is in the attack rectangle), kept on the ground's span at m_originYPos.
    engine::Routine Move() override;
    // The boss's attack animation sped up to its attack interval.
    void attackInit() override;
    // A world boss's blow on every character in its box that stands on ground.
    void attackEvent() override;
    void castSkillInit() override;
    // Casts m_targetBossSkillType unless it is the crowd-control cast.
    void castSkillEvent() override;
    // castSkillInit, then waits until the state ends from outside.
    engine::Routine CastSkill() override;
    // The cast event of the current state's animation, except during SteelMammoth's charge (cast
    // when its state began).
    void OnAnimationEvent(const engine::TrackEntry& trackEntry, const engine::EventKey& e) override;
    // The end of the current state's animation: Attack and CastSkill end (not SteelMammoth's pattern).
    void OnAnimationComplete(const engine::TrackEntry& trackEntry) override;
    // Nothing under a Stun or Silence; otherwise the state CastSkill for that skill.
    void castBossSkill(MonsterManager::BossSkillType bossSkillType);
    // The boss's reach: AttackRange - 0.4 (100 in the boss raid) either side, from its ground up to
    // its top.
    Util::Rect getBossAttackRangeRect();
    // Whether the character's hit rectangle overlaps the boss attack rectangle (never when that is empty).
    bool isInBossAttackRange(const CharacterObject& character);
    // The raid lock, marks, target, follow timeout, contact damage, count-downs, attack and casts.
    void onFrame() override;

private:
    // The crowd-control or raid cast taking effect after its wind-up.
    void windUpLanded(MonsterManager::BossSkillType skillType);
    // Every character touching the monster takes its damage (within the character's invincibility).
    void touchCharacters();
    // The count-downs, attack and casts of a boss or mini-boss with a target.
    void bossFrame(CharacterObject& target, float dt);
    // The archer's mark times out after 5 s; orb marks lose the frame's time and go at 0.
    void updateMarkTimer(float dt);
    void updateOrbMarks(float dt);
    // CurrentAttackSpeed, 0 without stats.
    float attackInterval() const;
    void faceTarget();

    engine::Routine hitFlashUpdate();
    // The HP bar under the HUD's bar parent, bound to the monster, when it has none.
    void showHPGaugeBar();
    // The reaction of a monster in Idle or Move to a hit.
    void reactToHit(UnitObject* attacker);
    // The ground's ends and the wander band, kept 0.3 inside the field's edges.
    void refreshBounds();
    // The skeleton's red channel stays; green and blue are given.
    void setSkeletonGreenBlue(float value);
};
