// The monster's set-up on spawn, its stats per game mode, its crowd-control hook, the snow-knight
// slow and its clean-up when the field is cleared.
#include "monsters/monster_object.h"

#include <algorithm>
#include <limits>

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/fade_ui.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/spine_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/util/random.h"
#include "modes/boss_raid_manager.h"
#include "modes/chalange_top_manager.h"
#include "modes/dungeon_manager.h"
#include "monsters/monster_spawner.h"
#include "units/character_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/ground_object.h"
#include "world/world_manager_types.h"

namespace {
using S = StatManager::StatType;
using Mode = GameManager::GameModeType;

// In the boss raid a normal monster hits with this share of its damage and has this share of its HP.
constexpr double kBossRaidNormalDamageShare = 0.6;
constexpr double kBossRaidNormalHpShare = 0.5;
// A Slow or Fear takes at most this percent off.
constexpr double kMaxCrowdControlShare = 99.0;
// The first state's draw: an odd number of [0, 100) starts in Idle, an even one in Move.
constexpr int kFirstStateDraw = 100;
// Largest random shift in depth, either way, so that monsters at the same spot rarely share the
// same z.
constexpr float kDepthJitter = 0.1f;
constexpr float kFadeInSpeed = 3.0f;

// Scales a stat by factor, leaving an absent stat absent.
void scaleStat(UnitManager::StatData& stat, S type, double factor) { stat.setValue(type, stat.getValue(type) * factor); }
}  // namespace

// The mini-boss flag is tested before the boss flag, so a monster given both would get the
// mini-boss size. The other set-up steps depend on the values stored here.
void MonsterObject::initMonster(MonsterManager::MonsterType monsterType, std::int64_t level, bool isMiniBossMonster,
                                bool isBossMonster) {
    // Only forgets the warning effect of an earlier use; it does not give it back to the pool.
    m_ccEffect.reset();
    unitLevel = level;
    currentMonsterType = monsterType;
    isMiniBoss = isMiniBossMonster;
    isBoss = isBossMonster;
    float size = 1.0f;
    if (isMiniBoss)
        size = miniBossScale;
    else if (isBoss)
        size = GameManager::currentGameMode == Mode::BossRaid ? bossRaidBossScale : bossScale;
    transform().setLocalScale({size, size, size});
    // A pooled monster may still carry another cast speed from its last use.
    setTimeScale(State::CastSkill, 1.0f);
}

void MonsterObject::initUnit() {
    // The base goes first; the monster's own resets and its first state build on it.
    UnitObject::initUnit();
    m_isAttackedForBossRaid.reset();
    m_targetBossSkillType = MonsterManager::BossSkillType::None;
    m_isAttacked = false;
    MonsterManager::clearSkillCoroutine(this);
    refreshHP();
    clearMark();
    clearOrbMark();
    m_attackCharacterList.clear();
    m_attackerCharacter.reset();
    currentUnitType = UnitManager::UnitType::Monster;

    // The animation events are taken off before the skeleton is replaced and put on again
    // afterwards, so they belong to the new one. A kind without skeleton data keeps the present
    // skeleton.
    if (engine::WorldSkeleton* view = cachedSkeleton.get()) {
        if (auto data = SpineManager::getMonsterSkeletonData(currentMonsterType)) {
            removeAnimationEvent();
            view->setSkeletonDataAsset(data);
            view->initialize(true);
            addAnimationEvent();
            // The old skeleton's end was not heard: the first state's animation must start again.
            m_currentAnimationName.clear();
        }
    }
    setShader(ResourcesManager::ShaderType::Default);

    resetHPGaugeBar();
    stopHitFlash();
    // Alpha is set to 0 first so that the fade starts from invisible, whatever the last use left.
    if (FadeUI* fade = cachedFadeUI.get()) {
        fade->setAlpha(0.0f);
        fade->fadeIn(nullptr, kFadeInSpeed);
    }
    followCharacterTimer = 0.0f;
    setDontStop(false);

    // Monsters start without a target, except in ChalangeTop, where they go for the current
    // character at once.
    attackTargetCharacter.reset();
    if (GameManager::currentGameMode == Mode::ChalangeTop)
        if (const CharacterManager* characters = CharacterManager::instance()) attackTargetCharacter = characters->currentCharacterObject();

    // Needs the final spawn x and has to come before the first state, since a monster starting in
    // Move wanders inside this band.
    refreshBounds();

    // The raid and ChalangeTop always start in Idle; elsewhere the draw makes Idle and Move
    // equally likely.
    if (GameManager::currentGameMode == Mode::BossRaid || GameManager::currentGameMode == Mode::ChalangeTop)
        setState(State::Idle);
    else
        setState(engine::Random::range(0, kFirstStateDraw) % 2 == 1 ? State::Idle : State::Move);

    engine::Vector3 p = transform().position();
    // Bigger monsters get a lower z: a scale of 2 takes off 1/3, 2.5 takes off 0.5 and 3.5 about
    // 0.83, while a normal monster has only the random shift.
    p.z += engine::Random::range(-kDepthJitter, kDepthJitter) - (scale() - 1.0f) / 3.0f;
    transform().setPosition(p);

    // With refreshAll the skill type is ignored; all four count-downs start from the current
    // attack interval.
    refreshSkillTargetTime(MonsterManager::BossSkillType::None, true);
    refreshSnowKnightSkin();
}

// Works out two spans from the present position: the ground the monster may chase on and the
// narrower band it wanders in. At x = 5 on ground from 0 to 6, in a field ending at 5.8, the
// ground span is 0 to 5.5 and the band 3.5 to 5.5.
void MonsterObject::refreshBounds() {
    const engine::Vector3 p = transform().position();
    // Without a ground the chase span is the same 1.5 either side as the wander band.
    float groundLeft = p.x - moveRange;
    float groundRight = p.x + moveRange;
    if (GroundObject* ground = currentStayingGround.get()) {
        groundLeft = ground->leftTopPosition().x;
        groundRight = ground->rightTopPosition().x;
    }
    // The band is cut at the ground's ends, so a monster near an edge has a shorter band on that
    // side.
    float moveLeft = std::max(p.x - moveRange, groundLeft);
    float moveRight = std::min(p.x + moveRange, groundRight);
    const FieldManager* fields = FieldManager::instance();
    // The field's edges, less the margin, limit both spans; without a field they stay as they are.
    if (const FieldObject* field = fields == nullptr ? nullptr : fields->currentFieldObject.get()) {
        const float low = field->leftVertextPoint().x + fieldEdgeMargin;
        const float high = field->rightVertextPoint().x - fieldEdgeMargin;
        groundLeft = std::max(groundLeft, low);
        moveLeft = std::max(moveLeft, low);
        groundRight = std::min(groundRight, high);
        moveRight = std::min(moveRight, high);
    }
    m_groundMinPosition = {groundLeft, p.y};
    m_groundMaxPosition = {groundRight, p.y};
    m_moveMinPosition = {moveLeft, p.y};
    m_moveMaxPosition = {moveRight, p.y};
    m_originYPos = p.y;
}

// Both HP values are taken as given, with no clamp of the current to the maximum, and the stats
// are left alone.
void MonsterObject::resettingHP(double targetMaxHP, double targetCurrentHP, engine::Vector2 position) {
    maxHP = targetMaxHP;
    currentHP = targetCurrentHP;
    transform().setPosition({position.x, position.y, 0.0f});
}

void MonsterObject::refreshStat() {
    const Mode mode = GameManager::currentGameMode;
    // Values that do not belong to the current mode are passed as None or -1.
    const WorldManagerTypes::WorldType dungeonWorld = mode == Mode::Dungeon ? DungeonManager::currentWorldType : WorldManagerTypes::WorldType::None;
    const int dungeonIndex = mode == Mode::Dungeon ? DungeonManager::currentDungeonIndex : -1;
    const int floor = mode == Mode::ChalangeTop ? ChalangeTopManager::currentPlayingFloor : -1;
    const int wave = mode == Mode::ChalangeTop ? ChalangeTopManager::currentWave : -1;
    MonsterManager::MonsterType raidBoss = MonsterManager::MonsterType::None;
    int clearCount = -1;
    if (mode == Mode::BossRaid) {
        raidBoss = BossRaidManager::currentBossType;
        const auto raid = BossRaidManager::currentBossRaidData();
        // A raid without data counts as 0 clears, which differs from the -1 passed outside the
        // raid.
        clearCount = raid == nullptr ? 0 : raid->realClearCount;
    }
    // Any other mode takes the field's rules.
    const Mode ruleMode = mode == Mode::Dungeon || mode == Mode::ChalangeTop || mode == Mode::BossRaid ? mode : Mode::Field;
    UnitManager::StatData stat;
    if (isMiniBoss)
        stat = MonsterManager::getMiniBossStat(currentMonsterType, unitLevel, ruleMode, dungeonWorld, dungeonIndex, floor, wave, raidBoss,
                                               clearCount);
    else if (isBoss)
        stat = MonsterManager::getBossStat(currentMonsterType, unitLevel, ruleMode, dungeonWorld, dungeonIndex, floor, wave, raidBoss,
                                           clearCount);
    else
        stat = MonsterManager::getMonsterStat(currentMonsterType, unitLevel, ruleMode, dungeonWorld, dungeonIndex, floor, wave, raidBoss,
                                              clearCount);

    // Mini-bosses and bosses keep their full stats. A normal monster with 100 damage and 1000
    // BaseHp ends with 60 and 500, and its HpHeal becomes 500, read after the halving.
    if (mode == Mode::BossRaid && !isMiniBoss && !isBoss) {
        scaleStat(stat, S::PhysicalDamage, kBossRaidNormalDamageShare);
        scaleStat(stat, S::MagicalDamage, kBossRaidNormalDamageShare);
        scaleStat(stat, S::BaseHp, kBossRaidNormalHpShare);
        stat.setValue(S::HpHeal, stat.getValue(S::BaseHp));
    }
    // Despite its name the result is an interval, so a larger value means slower attacks: a base
    // of 2 with 100 extra gives 1. It must be set before the Slow scales it.
    stat.setValue(S::CurrentAttackSpeed, stat.getValue(S::BaseAttackSpeed) / (stat.getValue(S::ExtraAttackSpeed) / 100.0 + 1.0));
    if (const auto slow = getCCData(CCType::Slow)) {
        // The cap keeps the factors below above zero. A Slow of 30 makes the attack interval 1.3
        // times as long and the movement 0.7 times as fast.
        const double s = std::min(slow->value, kMaxCrowdControlShare) / 100.0;
        scaleStat(stat, S::CurrentAttackSpeed, 1.0 + s);
        scaleStat(stat, S::MoveSpeed, 1.0 - s);
    }
    if (const auto fear = getCCData(CCType::Fear)) {
        const double s = std::min(fear->value, kMaxCrowdControlShare) / 100.0;
        scaleStat(stat, S::PhysicalArmor, 1.0 - s);
        scaleStat(stat, S::MagicalArmor, 1.0 - s);
    }
    // A new object replaces the old stats, so anyone still holding the earlier pointer keeps the
    // earlier values. The base refresh runs after the swap.
    currentStat = std::make_shared<UnitManager::StatData>(std::move(stat));
    UnitObject::refreshStat();
}

void MonsterObject::refreshSkillTargetTime(MonsterManager::BossSkillType skillType, bool refreshAll) {
    using B = MonsterManager::BossSkillType;
    // Without stats the interval is 0, and so is every count-down drawn from it.
    const float a = currentStat == nullptr ? 0.0f : static_cast<float>(currentStat->getValue(S::CurrentAttackSpeed));
    // With an interval of 2 the attack waits exactly 2, the crowd-control skill 6 to 12, the
    // pattern 8 to 16 and the raid skill 12 to 22.
    if (refreshAll) {
        m_timerForAttack = a;
        m_timerForCCSkill = a * engine::Random::range(3.0f, 6.0f);
        m_timerForSkill = a * engine::Random::range(4.0f, 8.0f);
        m_timerForBossRaidSkill = a * engine::Random::range(6.0f, 11.0f);
        return;
    }
    if (skillType == B::CCSkill) m_timerForCCSkill = a * engine::Random::range(3.0f, 6.0f);
    if (skillType == B::BossRaidSkill) m_timerForBossRaidSkill = a * engine::Random::range(6.0f, 11.0f);
    // None stands for the pattern here. A single refresh never touches the attack count-down, and
    // other skill types change nothing.
    if (skillType == B::None) m_timerForSkill = a * engine::Random::range(4.0f, 8.0f);
}

void MonsterObject::setCrowdControl(CCType type, float duration, double value, MovingObject::Direction knockBackDirection,
                                    bool knockbackIgnoreGround) {
    // The base applies the effect first, so the check below already sees it.
    UnitObject::setCrowdControl(type, duration, value, knockBackDirection, knockbackIgnoreGround);
    if (!isExistCCForBlockCastSkill()) return;
    // Of the raid skills only a running Heal is stopped here.
    if (MonsterManager::isCastingBossRaidSkill(this, MonsterManager::BossRaidSkillType::Heal)) MonsterManager::clearSkillCoroutine(this);
    if (engine::GameObject* warning = m_ccEffect.get()) ObjectPool::Recycle(warning);
    // The reference is dropped once the warning is recycled, so a second Stun or Silence cannot
    // give it back twice.
    m_ccEffect.reset();
}

void MonsterObject::refreshSnowKnightSkin() {
    using Skin = CharacterSkinManager::CharacterSkinType;
    if (CharacterSkinManager::isExistSnowKnightSkin()) {
        // The longest float duration means the slow does not run out by itself; it ends through
        // the branch below.
        setCrowdControl(CCType::Slow, std::numeric_limits<float>::max(), CharacterSkinManager::getCharacterSkinValue(Skin::SnowKnight, 1));
        m_isSnowKnightSlowEnabled = true;
        return;
    }
    // Without this flag a monster that never had the skin's slow would lose one put on it by a
    // skill.
    if (!m_isSnowKnightSlowEnabled) return;
    m_isSnowKnightSlowEnabled = false;
    // The skin's slow shares the one Slow record with skill slows: the first one goes.
    if (const auto slow = getCCData(CCType::Slow)) stopCrowdControl(slow, true);
}

void MonsterObject::deInit() {
    UnitObject::deInit();
    stopHitFlash();
    clearMark();
    clearOrbMark();
    m_ccEffect.reset();
    // The record holds the kind, HP, position, rank and level, from which a later spawn can
    // restore the monster. One without a spawner leaves no record.
    if (MonsterSpawner* spawner = parentSpawner.get()) {
        const engine::Vector3 p = transform().position();
        spawner->recordPrevMonsterData(currentMonsterType, maxHP, currentHP, p.xy(), isBoss, isMiniBoss, unitLevel);
    }
}
