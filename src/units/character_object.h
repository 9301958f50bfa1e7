#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "characters/character_manager_types.h"
#include "characters/character_skin_manager_types.h"
#include "core/pooled_ref.h"
#include "data/data_manager.h"
#include "units/auto_playable_unit_object.h"

class MonsterObject;

// A character on the field, the player's own or a simulated player's: it binds a character record
// to a unit. Stats come from the character manager's aggregation; HP and mana live in the record
// as percentages; raw hits become final damage with the hit invincibility, evasion and damage
// texts; the basic attack and skill casts are paced by the attack interval; the skeleton wears the
// record's skin; name and medal labels float over it; in field play its position and time stamps
// go into the record every frame. The jobs add their hits in attackEvent.
class CharacterObject : public AutoPlayableUnitObject {
    VELOR_CLASS(CharacterObject)
public:
    // Evasion is capped at this chance in percent.
    static constexpr double maxEvadeChance = 50.0;
    // HP and mana are never (re)initialised below this share in percent.
    static constexpr double minimumProgress = 1.0;
    // Damage texts and "MISS" scatter this far left and right of the top.
    static constexpr float damageTextScatter = 0.2f;
    // A simulated player's chance in percent to grumble about a stolen kill, and the seconds it
    // then stands chatting.
    static constexpr double stolenKillChatChance = 30.0;
    static constexpr float chattingMinTime = 1.2f;
    static constexpr float chattingMaxTime = 4.0f;
    static constexpr std::string_view stolenKillChatKeyPrefix = "CHAT_USER_NPC_STEAL_MONSTER_";
    // The push of the character's knockback chance.
    static constexpr double knockbackValue = 1.1;

    // The character's save record.
    std::shared_ptr<DataManager::CharacterData> currentCharacterData;
    // The job, set on each job's template.
    CharacterManagerTypes::CharacterType currentCharacterType = CharacterManagerTypes::CharacterType::None;
    // Its mana now and at most (the Mana stat).
    double currentMana = 0.0;
    double maxMana = 0.0;
    // The monster auto-hunt chose, the monster of the current basic attack and the last monster
    // this character's basic attack killed; each reads null once its monster went back to its pool.
    PooledRef<MonsterObject> autoHuntMonsterTarget;
    PooledRef<MonsterObject> attackTargetMonster;
    PooledRef<MonsterObject> killedMonster;
    // The pooled death effect.
    PooledRef<MovingObject> m_dieEffect;
    // A chat line was spoken during the current attack, so the attack ends in Chatting.
    bool m_isReservedChat = false;

    // Binds the record; the character manager calls it right after spawning.
    void refreshCharacterData(std::shared_ptr<DataManager::CharacterData> characterData) {
        currentCharacterData = std::move(characterData);
    }
    // Rebuilds the character's stats after anything that changes them.
    void refreshCharacterStat() { refreshStat(); }

    // ---- life cycle ----
    void initUnit() override;
    // Takes the stats from the stat aggregation (a Slow lengthens the attack interval and slows
    // the walk), then reports the fighting power.
    void refreshStat() override;
    // Shows a changed fighting power where it is shown.
    virtual void refreshFightingPowerText(double prevFightingPower);
    // Full stats, then HP and mana from the record's shares (at least 1 % each).
    void refreshHP() override;
    void refreshNameText() override;
    void deInit() override;
    void onFrame() override;

    // ---- hit points and mana ----
    // A raw hit: armour, invincibility, evasion, texts, the blink, the counter-attack.
    void decreaseHP(double physicalDamage, double magicalDamage, UnitObject* attacker, bool isCritical, bool isSkill,
                    float damageTextScale, bool forceDamage, bool isIgnoreInvincible) override;
    void increaseHP(double value) override;
    virtual void decreaseMana(double value);
    virtual void increaseMana(double value);
    // The HP heal, then the mana heal by ManaHeal.
    void autoHealEvent() override;
    // The character's Knockback chance on a unit it hit.
    void tryKnockback(UnitObject* targetUnit);

    // Dresses the skeleton in the job's data and the skin's look.
    virtual void changeCharacterSkin(CharacterSkinManagerTypes::CharacterSkinType skinType);

    // ---- movement: the landing also runs the player's fever landing event ----
    void jump(engine::Vector2 jumpVelocity, Action arriveAction = {}) override;
    void jumpTo(engine::Vector2 jumpVelocity, float arriveYPos, Action arriveAction = {}) override;

    // ---- attack and cast states ----
    // The attack animation plays in one attack interval.
    void attackInit() override;
    // The "fire" or "hit" event: the jobs do their hit after calling this version, which only lets
    // a simulated player grumble about a stolen kill.
    void attackEvent() override;
    // Ends in Chatting for a while after a stolen-kill line, else in Idle.
    void attackEnd() override;
    // Steers while jumping, else only turns toward the held direction.
    engine::Routine Attack() override;
    void castSkillInit() override;
    engine::Routine CastSkill() override;

    // ---- death, rebirth and heal requests ----
    void dieInit() override;
    // Stops the automatic-rebirth countdown.
    void clearAutoRebirth();
    // Gives the death effect back to its pool.
    void clearDieEffect();
    // After a hit: a character that can cast Heal heals itself by its record's auto settings; a
    // hurt simulated player in the party asks another member who can, at most every 10 s of server
    // time. The dead ask for nothing.
    void tryHealRequest();
    // A party member asked this character for a heal: 1 to 4 s later it casts Heal, and the
    // requester thanks it or it says why it could not. The player's own character ignores requests.
    void receiveHealRequest(CharacterObject* requester);

private:
    // The share in percent written into the record, or nothing when there is no maximum.
    static std::optional<double> progressOf(double current, double maximum);
    // A record's share as the fraction it initialises with: 1 to 100 %, a share that is not a
    // number counting as full.
    static double initialShare(double progress);
    Action withLandingEvent(Action arriveAction);
    void writeManaProgress();
    void updateFieldRecord();
    void checkTutorials();
};
