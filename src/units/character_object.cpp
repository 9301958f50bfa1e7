/*
 * Runs a character from spawn to its return to the pool, on top of the movement and orders of the
 * playable base. Its data record is the lasting side: shares of hit points and mana are read from
 * it at initUnit, and mana, position and times are written back during play. The stat block is
 * rebuilt by refreshStat and then read by the attack, evade, knockback and mana code. The player's
 * own character also drives the HUD, the tutorials, the medal and the leaderboard, while simulated
 * ones may chat about a lost kill. Callbacks that fire later hold a PooledRef instead of a bare
 * pointer, because the object is reused.
 */
#include "units/character_object.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/cached_manager.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "core/spine_manager.h"
#include "core/util/util_skeleton.h"
#include "core/util/util_timer.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/random.h"
#include "modes/boss_raid_manager.h"
#include "modes/fever_manager.h"
#include "modes/medal_manager.h"
#include "modes/tutorial_manager.h"
#include "monsters/monster_object.h"
#include "online/platform_manager.h"
#include "online/server_manager.h"
#include "ui/hud/fighting_power_effect_object.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/items/ui_window_inventory.h"
#include "ui/windows/ui_window_character_information.h"
#include "ui/windows/ui_window_detail_stat.h"
#include "units/character_name_text_object.h"
#include "units/chat_manager.h"
#include "units/damage_text_object.h"
#include "units/medal_text_object.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"

namespace {

using State = StateManager::State;
using Stat = StatManager::StatType;
using Mode = GameManager::GameModeType;
using TextType = DamageTextObject::DamageTextType;

double statOf(const std::shared_ptr<UnitManager::StatData>& stat, Stat type) {
    return stat == nullptr ? 0.0 : stat->getValue(type);
}

bool isOpen(const UIWindow* window) { return window != nullptr && window->isOpen.value_or(false); }

// Restarts one of the HUD's gauge animations (stop, then play).
void restartHud(engine::Ref<engine::ui::ClipPlayer> UIWindowIngame::*animation) {
    UIWindowIngame* hud = UIWindowIngame::instance();
    engine::ui::ClipPlayer* clips = hud != nullptr ? (hud->*animation).get() : nullptr;
    if (clips == nullptr) return;
    clips->stop();
    clips->play();
}

// The speed factor that plays a one-second animation in one attack interval.
float intervalSpeed(const std::shared_ptr<UnitManager::StatData>& stat) {
    // An interval of 0.5 seconds gives a factor of 2, one of 2 seconds gives 0.5. A missing stat
    // block reads as 0 and so ends at 1.
    const double interval = statOf(stat, Stat::CurrentAttackSpeed);
    // Without an interval the animation keeps its own speed.
    return interval > 0.0 ? static_cast<float>(1.0 / interval) : 1.0f;
}

}  // namespace

// ---- shares kept in the record ----

std::optional<double> CharacterObject::progressOf(double current, double maximum) {
    // A maximum of 0 would write NaN into the save.
    if (!(maximum > 0.0) || !std::isfinite(current)) return std::nullopt;
    // The record keeps percent, not points: 30 of 120 is stored as 25, so the share still fits
    // when the maximum changes.
    return current / maximum * 100.0;
}

// Turns the stored percent back into a factor, 25 into 0.25. NaN has to be caught first because
// clamp would let it through; it counts as full. Values below minimumProgress are lifted to it,
// and those above 100 are cut.
double CharacterObject::initialShare(double progress) {
    if (!std::isfinite(progress)) return 1.0;
    return std::clamp(progress, minimumProgress, 100.0) / 100.0;
}

// When progressOf refuses the numbers, the share already in the record stays as it was.
void CharacterObject::writeManaProgress() {
    if (currentCharacterData == nullptr) return;
    if (const auto share = progressOf(currentMana, maxMana)) currentCharacterData->manaProgress = *share;
}

// ---- life cycle ----

void CharacterObject::initUnit() {
    AutoPlayableUnitObject::initUnit();
    if (currentCharacterData != nullptr) unitLevel = currentCharacterData->characterLevel;
    changeCharacterSkin(currentCharacterData != nullptr ? currentCharacterData->currentEquippedJustSkin()
                                                        : CharacterSkinManager::CharacterSkinType::Normal);
    // The object may have been recycled between reserving a chat and the end of that attack; a
    // flag left over would send the next user into Chatting after its first attack.
    m_isReservedChat = false;
    // The death hides the skeleton's own object.
    if (engine::WorldSkeleton* view = cachedSkeleton.get(); view != nullptr && &view->gameObject() != &gameObject())
        view->gameObject().setActive(true);
    clearAutoRebirth();
    currentUnitType = UnitManager::UnitType::Character;
    refreshHP();
    // Both monster references belong to the previous use. attackEvent compares them, so they are
    // cleared together.
    attackTargetMonster.reset();
    killedMonster.reset();
    if (engine::Skeleton* skeleton = cachedSkeleton ? cachedSkeleton->skeleton() : nullptr) skeleton->setAlpha(1.0f);
    setDirection(Direction::Right);
    setState(State::Idle);
    refreshNameText();
}

void CharacterObject::refreshStat() {
    if (currentCharacterData == nullptr) return;
    unitLevel = currentCharacterData->characterLevel;
    // Taken from the old stat block before it is replaced; refreshFightingPowerText needs it to
    // tell whether the power changed.
    const double prev = UnitManager::getCalculatedFightingPower(currentStat, false);
    // A new block is made on each refresh, so the slow below acts on unslowed values. Applying it
    // to the old block would make the slow stronger with every refresh.
    currentStat = std::make_shared<UnitManager::StatData>(CharacterManager::getCharacterStat(*currentCharacterData));
    maxHP = currentStat->getValue(Stat::BaseHp);
    maxMana = currentStat->getValue(Stat::Mana);
    // The current values are only cut to the new maximum. A maximum that grows does not heal.
    currentHP = std::min(currentHP, maxHP);
    currentMana = std::min(currentMana, maxMana);

    if (const auto slow = getCCData(CCType::Slow)) {
        // The value is a percent, and the cap of 99 leaves at least a hundredth of the move speed.
        // With a slow of 50, an attack interval of 1.0 becomes 1.5 and a move speed of 2.0 becomes
        // 1.0.
        const double s = std::min(slow->value, 99.0);
        const double interval = currentStat->getValue(Stat::CurrentAttackSpeed);
        const double speed = currentStat->getValue(Stat::MoveSpeed);
        currentStat->setValue(Stat::CurrentAttackSpeed, interval + s * interval / 100.0);
        currentStat->setValue(Stat::MoveSpeed, speed - s * speed / 100.0);
    }
    refreshFightingPowerText(prev);
}

void CharacterObject::refreshFightingPowerText(double prevFightingPower) {
    const double fightingPower = UnitManager::getCalculatedFightingPower(currentStat, false);
    if (currentStat == nullptr) return;
    if (UIWindowCharacterInformation* sheet = UIWindowCharacterInformation::instance();
        isOpen(sheet) && sheet->targetCharacterData != nullptr && sheet->targetCharacterData == currentCharacterData)
        sheet->refreshUI(*currentStat);
    // The sheet above can show any character, so it is refreshed before this return; what follows
    // concerns the player's own numbers only.
    if (!isMine) return;
    // The effect and the leaderboard are left alone when a refresh ends at the same power, while
    // the open windows are redrawn either way, since single stats may have moved.
    if (fightingPower != prevFightingPower) {
        if (FightingPowerEffectObject* effect = FightingPowerEffectObject::instance()) effect->changeFightingEffect(fightingPower);
        PlatformManager::setLeaderBoard(PlatformManager::LeaderBoardType::FightingPower, fightingPower);
    }
    if (UIWindowIngame* hud = UIWindowIngame::instance(); isOpen(hud)) hud->refreshFightingPowerText();
    if (UIWindowInventory* inventory = UIWindowInventory::instance(); isOpen(inventory)) {
        inventory->refreshMyInformation();
        if (UIWindowDetailStat* detail = UIWindowDetailStat::instance(); isOpen(detail)) detail->refreshStatUI(*currentStat);
    }
}

void CharacterObject::refreshHP() {
    UnitObject::refreshHP();
    clearDieEffect();
    if (currentCharacterData == nullptr) return;
    // Replaces what the base refresh set, but only when there is a record. The shares are
    // multiplied by maxHP and maxMana, so both must be current before this runs: a stored 50 with
    // a maximum of 200 gives 100 points.
    currentHP = initialShare(currentCharacterData->hpProgress) * maxHP;
    currentMana = initialShare(currentCharacterData->manaProgress) * maxMana;
}

void CharacterObject::refreshNameText() {
    CachedManager* cached = CachedManager::instance();
    engine::ui::RectTransform* parentRect = cached != nullptr ? cached->nameTextParentRectTransform.get() : nullptr;
    engine::GameObject* parent = parentRect != nullptr ? &parentRect->gameObject() : nullptr;
    CharacterNameTextObject* label = m_nameTextObject.get();
    if (label == nullptr) {
        label = ObjectPool::Spawn<CharacterNameTextObject>("@CharacterNameTextObject", {}, parent);
        m_nameTextObject = label;
    }
    // An existing label is drawn again too: its colour follows the party and the friends.
    if (label != nullptr)
        label->initialize(this, currentCharacterData != nullptr ? currentCharacterData->characterName : std::string());
    // Given back before the isMine test, so a unit that is not the player's drops a medal it still
    // holds, and the player's is spawned again with the medal equipped now.
    if (MedalTextObject* medal = m_medalTextObject.get()) ObjectPool::Recycle(medal);
    m_medalTextObject.reset();
    if (!isMine) return;
    if (const auto medalData = MedalManager::getEquippedMedalData()) {
        if (auto* medal = ObjectPool::Spawn<MedalTextObject>("@MedalTextObject", {}, parent)) {
            medal->initialize(this, medalData->medalType);
            m_medalTextObject = medal;
        }
    }
}

// Hands back what hangs on this character before the base clean-up. The chat is found by character
// name, so the record must still be attached here.
void CharacterObject::deInit() {
    if (CharacterNameTextObject* label = m_nameTextObject.get()) ObjectPool::Recycle(label);
    m_nameTextObject.reset();
    if (currentCharacterData != nullptr) ChatManager::recycleChat(currentCharacterData->characterName);
    clearDieEffect();
    AutoPlayableUnitObject::deInit();
}

// ---- every frame ----

void CharacterObject::onFrame() {
    AutoPlayableUnitObject::onFrame();
    if (GameManager::currentGameMode == Mode::BossRaid && !BossRaidManager::isPlayingBossRaid) {
        // The lock from the previous frame has to be opened for the change to Wait and is closed
        // again at once. This repeats every frame while the raid mode is on but no raid is being
        // played.
        setStateLock(false);
        setState(State::Wait);
        setStateLock(true);
    }
    // Both the current mode and the mode this unit started in must be Field; otherwise a place in
    // another mode's map would be written to the record as the field position.
    if (GameManager::currentGameMode != Mode::Field || initialGameMode != Mode::Field || currentCharacterData == nullptr ||
        !ObjectPool::IsExistCurrentPool(this))
        return;
    updateFieldRecord();
    if (isMine) checkTutorials();
}

void CharacterObject::updateFieldRecord() {
    DataManager::CharacterData& record = *currentCharacterData;
    // Written every frame, so the record holds the latest place and time whenever it is saved.
    // Both times share one clock reading and cannot differ.
    record.currentPosition = DataManager::SerializableVector3(transform().position());
    record.lastSeenTime = ServerManager::utcNow();
    record.lastBackgroundHuntTime = record.lastSeenTime;

    // From here on only simulated party members count: the walking time to the player is kept for
    // them.
    if (isMine || !AIManager::isInParty(record)) return;
    const CharacterManager* characters = CharacterManager::instance();
    const CharacterObject* player = characters != nullptr ? characters->currentCharacterObject() : nullptr;
    if (player == nullptr || player == this) return;
    const auto entry = AIManager::characterPartyDistanceData.find(currentCharacterData);
    const double speed = statOf(currentStat, Stat::MoveSpeed);
    // Without a walking speed there are no seconds of walking to tell.
    if (entry == AIManager::characterPartyDistanceData.end() || speed <= 0.0) return;
    const float distance = (player->transform().position().xy() - transform().position().xy()).magnitude();
    // Seconds to walk the straight line, ignoring depth: 6 units at speed 2 give 3. Only an entry
    // that already exists is updated; none is added here.
    entry->second = static_cast<float>(distance / speed);
}

void CharacterObject::checkTutorials() {
    using Tutorial = TutorialManager::TutorialType;
    const engine::Vector2 at = transform().position().xy();
    GroundObject* ground = currentStayingGround.get();
    if (TutorialManager::isPlayingTutorial(Tutorial::Move, 2)) {
        // The step is done once the ground found here is another one than the unit stands on.
        GroundObject* high = GroundManager::getHighGround(at, 1.2f);
        if (high != nullptr && high != ground) TutorialManager::doNextAction(true);
    }
    if (TutorialManager::isPlayingTutorial(Tutorial::Jump, 8)) {
        // The step is done when no other ground lies lower: either none is found, or the one found
        // is the unit's own.
        GroundObject* low = GroundManager::getLowGround(at);
        if (low == nullptr || low == ground) TutorialManager::doNextAction(true);
    }
}

// ---- hit points and mana ----

void CharacterObject::decreaseHP(double physicalDamage, double magicalDamage, UnitObject* attacker, bool isCritical, bool isSkill,
                                 float damageTextScale, bool forceDamage, bool isIgnoreInvincible) {
    // A dead character takes nothing more, and its last attacker stays the one already noted.
    if (isDead()) return;
    double phys = physicalDamage;
    double mag = magicalDamage;
    // Forced damage skips this whole block: no defence, no invincibility and no evading, so the
    // amounts arrive unchanged.
    if (!forceDamage) {
        phys = UnitManager::calculatePhysicalDamage(this, attacker, physicalDamage, 0.0);
        mag = UnitManager::calculateMagicalDamage(this, attacker, magicalDamage, 0.0);
        // A blocked hit still notes its attacker and the amount it would have dealt. Ignoring
        // invincibility passes this test only; such a hit can still be evaded below.
        if (!isIgnoreInvincible && (m_isInvincible || m_isInvincibleBySkill)) {
            lastAttackerData = std::make_shared<UnitManager::AttackerData>(attacker, phys + mag);
            return;
        }
        // A chance in percent, capped, against a roll from 0 in steps of 0.0001: an evade of 20
        // wins when the roll is 20 or less. The test above zero matters because a roll of exactly
        // 0 would otherwise let a unit without evade dodge.
        const double evade = std::min(statOf(currentStat, Stat::Evade), maxEvadeChance);
        if (evade > 0.0 && evade >= engine::Random::range(0, 1000000) / 10000.0) {
            // An evaded hit starts the invincibility as a real one does, but notes no attacker,
            // costs no hit points and leads to no counter-attack.
            m_invincibleAlphaTimer = 0.0f;
            m_isInvincible = true;
            const float x = engine::Random::range(-damageTextScatter, damageTextScatter);
            DamageTextObject::spawnDamageText(TextType::Editable, topPosition() + engine::Vector2{x, 0.0f}, "MISS", damageTextScale);
            return;
        }
    }
    lastAttackerData = std::make_shared<UnitManager::AttackerData>(attacker, phys + mag);
    if (!isSkill) {
        // Each kind of damage gets its own number, scattered sideways so the two seldom overlap;
        // an amount of zero shows none.
        for (const auto& [amount, type] : {std::pair{phys, TextType::CharacterPhysicalDamage}, std::pair{mag, TextType::CharacterMagicalDamage}}) {
            if (!(amount > 0.0)) continue;
            const float x = engine::Random::range(-damageTextScatter, damageTextScatter);
            DamageTextObject::spawnDamageText(type, topPosition() + engine::Vector2{x, 0.0f}, amount, damageTextScale);
        }
    }
    m_switchAlphaForInvincible = true;
    m_invincibleAlphaTimer = 0.0f;
    m_isInvincible = true;
    // Tried before the hit points are taken, so a hit that turns out to be deadly gets here as
    // well.
    if (attacker != nullptr) tryCounterAttack(attacker);
    if (isMine) restartHud(&UIWindowIngame::hpGaugeDecreaseAnimation);
    // The amounts passed on are already reduced by defence, and the texts are already drawn above.
    // The heal request comes after it so that it sees the lowered hit points.
    UnitObject::decreaseHP(phys, mag, attacker, isCritical, false, 1.0f, false, false);
    tryHealRequest();
}

void CharacterObject::increaseHP(double value) {
    // Asked before the heal, while the old value is still there; at full hit points the gauge does
    // not move.
    if (isMine && currentHP < maxHP) restartHud(&UIWindowIngame::hpGaugeIncreaseAnimation);
    UnitObject::increaseHP(value);
}

void CharacterObject::decreaseMana(double value) {
    // Whether the cost can be paid is not checked here: taking 30 from 20 leaves 0. The share is
    // written at once, so the record follows each change.
    currentMana = std::max(currentMana - value, 0.0);
    writeManaProgress();
    if (isMine) restartHud(&UIWindowIngame::manaGaugeDecreaseAnimation);
}

void CharacterObject::increaseMana(double value) {
    if (isMine && currentMana < maxMana) restartHud(&UIWindowIngame::manaGaugeIncreaseAnimation);
    currentMana = std::min(currentMana + value, maxMana);
    writeManaProgress();
}

void CharacterObject::autoHealEvent() {
    UnitObject::autoHealEvent();
    if (const double heal = statOf(currentStat, Stat::ManaHeal); heal > 0.0) increaseMana(heal);
}

void CharacterObject::tryKnockback(UnitObject* targetUnit) {
    if (targetUnit == nullptr) return;
    // A percent chance rolled in steps of 0.01, with the test above zero guarding against a roll
    // of 0. The target is pushed the way this character faces, not away from its position.
    const double k = statOf(currentStat, Stat::Knockback);
    if (k > 0.0 && k >= engine::Random::range(0, 10000) / 100.0)
        targetUnit->setCrowdControl(CCType::Knockback, knockbackValue, currentDirection, false);
}

// ---- skin ----

void CharacterObject::changeCharacterSkin(CharacterSkinManager::CharacterSkinType skinType) {
    // The callbacks come off before the skeleton data is swapped and go on again afterwards, so
    // they are neither doubled nor left on the old data. Both calls run even when there is no
    // record or view.
    removeAnimationEvent();
    engine::WorldSkeleton* view = cachedSkeleton.get();
    if (view != nullptr && currentCharacterData != nullptr) {
        const CharacterManager::CharacterType job = currentCharacterData->characterType;
        Util::SkeletonDataAsset data = SpineManager::getCharacterSkeletonData(job);
        // Without the scene's catalogue the template's own data serves.
        if (!data) data = view->skeletonDataAsset();
        Util::SetSkeletonDataAsset(view, data, job, skinType);
    }
    addAnimationEvent();
}

// ---- movement ----

MovingObject::Action CharacterObject::withLandingEvent(Action arriveAction) {
    // The landing may come after this character was recycled, so the closure keeps a handle. It is
    // read after the caller's action, because that action may itself send the character back to
    // the pool.
    const PooledRef<CharacterObject> self(this);
    return [self, arrive = std::move(arriveAction)] {
        if (arrive) arrive();
        const CharacterObject* character = self.get();
        if (character == nullptr || !character->isMine) return;
        if (FeverManager* fever = FeverManager::instance()) fever->fatManEvent();
    };
}

void CharacterObject::jump(engine::Vector2 jumpVelocity, Action arriveAction) {
    AutoPlayableUnitObject::jump(jumpVelocity, withLandingEvent(std::move(arriveAction)));
}

void CharacterObject::jumpTo(engine::Vector2 jumpVelocity, float arriveYPos, Action arriveAction) {
    AutoPlayableUnitObject::jumpTo(jumpVelocity, arriveYPos, withLandingEvent(std::move(arriveAction)));
}

// ---- attack and cast states ----

void CharacterObject::attackInit() {
    // Set on every attack, before the base starts the state, so a changed attack speed or a new
    // slow counts from the next swing.
    setTimeScale(State::Attack, intervalSpeed(currentStat));
    AutoPlayableUnitObject::attackInit();
}

void CharacterObject::attackEvent() {
    // Only simulated characters in the field who are not in the player's party complain about a
    // stolen kill.
    if (isMine || GameManager::currentGameMode != Mode::Field || currentCharacterData == nullptr ||
        AIManager::isInParty(*currentCharacterData))
        return;
    if (!(engine::Random::range(0, 10000) / 100.0 < stolenKillChatChance)) return;
    const MonsterObject* target = attackTargetMonster.get();
    // The target must be dead, and not by this character's hand: killedMonster names its own kill.
    if (target == nullptr || !target->isDead() || killedMonster.get() == target) return;
    const int count = I18NManager::getI18NSameTitleCount(stolenKillChatKeyPrefix);
    // Without a line of that family there is nothing to say.
    if (count <= 0) return;
    // The keys are numbered from 1, so a count of 3 gives 1, 2 or 3.
    const int n = engine::Random::range(0, count) + 1;
    // Only a mark: the attack plays to its end, and attackEnd then makes the change to Chatting.
    m_isReservedChat = true;
    const std::string key = std::string(stolenKillChatKeyPrefix) + std::to_string(n);
    ChatManager::spawnChat(I18NManager::Get(key, currentCharacterData->originLanguageType), this);
}

void CharacterObject::attackEnd() {
    if (!m_isReservedChat) {
        AutoPlayableUnitObject::attackEnd();
        return;
    }
    // Cleared before the state changes, so one stolen kill leads to one pause. The base attackEnd
    // is not called on this path.
    m_isReservedChat = false;
    setState(State::Chatting);
    // A handle that reads null once the character went back to its pool (and stays so if it is
    // spawned again for someone else).
    const PooledRef<CharacterObject> self(this);
    // After the random pause the character goes back to Idle, unless it died or was taken down
    // meanwhile; without the death test the timer would put a dead one on its feet.
    Util::waitForSeconds(engine::Random::range(chattingMinTime, chattingMaxTime), [self] {
        CharacterObject* character = self.get();
        if (character != nullptr && character->isInited && !character->isDead()) character->setState(State::Idle);
    });
}

engine::Routine CharacterObject::Attack() {
    attackInit();
    for (;;) {
        if (!GameManager::isPause) {
            // In the air the unit keeps its sideways movement during the attack; on the ground it
            // stands still and only turns. The loop has no end of its own and runs until the
            // routine is stopped, yielding a frame even while the game is paused.
            if (isJumping) {
                moveInputEvent();
            } else if (currentMoveInputType == InputType::MoveLeft) {
                setDirection(Direction::Left);
            } else if (currentMoveInputType == InputType::MoveRight) {
                setDirection(Direction::Right);
            }
        }
        co_await engine::nextFrame();
    }
}

void CharacterObject::castSkillInit() {
    setTimeScale(State::CastSkill, intervalSpeed(currentStat));
    AutoPlayableUnitObject::castSkillInit();
}

engine::Routine CharacterObject::CastSkill() {
    castSkillInit();
    for (;;) {
        // Unlike Attack, a cast on the ground ignores the move input altogether, so the facing
        // stays as it was when the cast began.
        if (!GameManager::isPause && isJumping) moveInputEvent();
        co_await engine::nextFrame();
    }
}

// ---- death, rebirth and heal requests ----

void CharacterObject::clearAutoRebirth() {
    // The handle is emptied after the stop, so a second call does nothing. initUnit relies on this
    // to keep an old countdown from reaching a respawned character.
    if (m_autoRebirthUpdate) stopRoutine(m_autoRebirthUpdate);
    m_autoRebirthUpdate = {};
}

// Called from both refreshHP and deInit, so it must bear repeating. The reference is dropped after
// recycling; otherwise a later call could recycle an effect that already serves another unit.
void CharacterObject::clearDieEffect() {
    if (MovingObject* effect = m_dieEffect.get()) ObjectPool::Recycle(effect);
    m_dieEffect.reset();
}
