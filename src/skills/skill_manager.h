#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/character_manager_types.h"
#include "core/manager_singleton.h"
#include "core/pooled_ref.h"
#include "data/data_manager.h"
#include "data/stat_manager_types.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "skills/skill_manager_types.h"
#include "units/unit_manager.h"
#include "units/unit_stat_data.h"

class CharacterObject;
class DamageTextObject;
class UnitObject;

// Skills: data, decks, casting, cool-downs and skill effects.
class SkillManager : public ManagerSingleton<SkillManager> {
    VELOR_CLASS(SkillManager)
public:
    using SkillCastType = SkillManagerTypes::SkillCastType;
    using SkillType = SkillManagerTypes::SkillType;

    // One running cool-down countdown.
    struct SkillCooltimeTimerData {
        SkillType skillType = SkillType::None;
        engine::RoutineHandle coroutine;
    };

    // One running cast: its caster, skill, effect routine, the scene objects it registered (given
    // back to their pools when the cast is cleared) and whether its routine called it off.
    struct SkillCoroutineData {
        PooledRef<CharacterObject> caster;
        SkillType skillType = SkillType::None;
        engine::RoutineHandle coroutine;
        std::vector<PooledRef<engine::GameObject>> totalSkillObjectList;
        bool isUndo = false;
    };
    // The routine's report whether the cast goes ahead.
    using CastSuccessAction = std::function<void(bool)>;
    // What a starter gives: the skill's effect routine, not yet started, or none.
    using SkillRoutine = std::optional<engine::Routine>;
    using CharacterDataRef = std::shared_ptr<DataManager::CharacterData>;
    using SkillDataRef = std::shared_ptr<DataManager::SkillData>;

    // The number of skill hot-key buttons of a character.
    static constexpr int skillButtonMaxIndex = 8;
    // The decks the buttons form: 1 to 4 and 5 to 8.
    static constexpr int skillDeckMaxCount = 2;
    // The skill points a character level-up grants.
    static constexpr int skillPointRewardForLevelUp = 50;

    // Value 1 and value 2 of every skill at a character's current level, built from that record's
    // skill list (a record whose list was replaced, or a new record at a freed one's address, builds
    // its entries again).
    struct SkillValueCacheData {
        std::weak_ptr<const void> skillList;
        std::map<SkillType, std::array<double, 2>> values;
    };
    // The value cache by record; never saved.
    static inline std::map<const DataManager::CharacterData*, SkillValueCacheData> m_totalSkillValueData;

    // The skill icons by skill type (scene data).
    static inline std::vector<std::shared_ptr<const engine::Sprite>> totalSkillIconList;

    // The running countdowns per character record (by identity), at most one per skill.
    std::map<std::shared_ptr<DataManager::CharacterData>, std::vector<SkillCooltimeTimerData>> skillCooltimeCoroutineData;

    // The id the next cast gets; never reused while the application runs.
    static inline std::int64_t skillCoroutineIdentity = 0;
    // The running casts per character record (by identity), by cast id; a character's entry goes
    // with its last cast.
    static inline std::map<CharacterDataRef, std::map<std::int64_t, std::shared_ptr<SkillCoroutineData>>> totalSkillCoroutines;
    // Each cast's last damage number on each target, the parent of its next chained number.
    static inline std::map<std::int64_t, std::map<const UnitObject*, PooledRef<DamageTextObject>>> m_lastDamageTextObjectData;

    // Casts a skill: refuses at once (the callback gets false) when the character is dead, waits, is
    // stunned or silenced, may not use the skill, the skill is passive, cooling down or dearer than
    // the character's mana (an own unit is told "NOT_ENOUGH_MANA"), or has no effect routine yet;
    // otherwise starts the routine under the next cast id and registers the cast. The routine's
    // success report pays the mana and starts the cool-down; one frame later the callback gets
    // true and the character the order Skill, unless the routine called the cast off, the caster
    // is gone or the skill plays no cast animation (then false). Callers never get a synchronous true.
    static void castActiveSkill(CharacterObject* targetCharacter, std::shared_ptr<DataManager::SkillData> skillData,
                                bool isManualInput, std::function<void(bool)> skillCastedEvent);
    // The skill's effect routine from its starter, or none for a type without one.
    virtual SkillRoutine getSkillCoroutine(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                           CastSuccessAction castSuccessAction);
    // Marks the registered cast as called off, so that its end reports false and orders nothing.
    static void undoSkillCast(const CharacterObject* targetCharacter, const SkillDataRef& skillData, std::int64_t id);
    // Registers an object with the cast; back to its pool at once when the cast is not registered
    // or the character has no unit on the field.
    static void addSkillObject(const CharacterDataRef& data, std::int64_t id, engine::GameObject* targetObject);
    // Ends one cast: its registered objects back to their pools, its routine stopped (also from
    // inside itself), its chained numbers forgotten, the buff bar re-laid.
    static void clearSkillCoroutine(const CharacterDataRef& data, std::int64_t id);
    static void clearSkillCoroutine(const CharacterObject* targetCharacter, std::int64_t id);
    // Ends every cast of the character, its registered objects back to their pools.
    static void clearSkillCoroutine(const CharacterObject* targetCharacter);
    // The skill's casts end at the next game start (a field or mode change).
    static bool isDestroySkillOnChangeField(SkillType skillType);
    // The one active skill whose cast plays no cast animation (ChargedSmash).
    static bool isSkipSkillCastAnimation(SkillType skillType);
    // A HUD skill button (1 to 8): casts its skill on the current character by hand.
    static void OnClickCastSkill(int slotIndex);

    // Every hit of a skill: value 1 of the skill (raised by ExtraSkillDamage) as a percentage of the
    // caster's damage stat, a 0.9 to 1.1 spread and damageMultiply; the next-hit buff (type 0) or a
    // critical roll (a warrior's then the death sword); the number over the target, stacked on the
    // cast's last number on it with chainDamageText; the damage before armour to the target; then
    // the crowd control (ccType None: none). damageType None deals and shows nothing.
    static void skillAttack(const SkillDataRef& skillData, UnitObject* caster, UnitObject* targetUnit, StatManagerTypes::StatType damageType,
                            std::int64_t id, const std::string& scriptDamage, bool chainDamageText, double damageMultiply,
                            UnitManager::CrowdControlType ccType, float ccDuration, float ccValue);
    static void skillAttack(const SkillDataRef& skillData, UnitObject* caster, UnitObject* targetUnit, StatManagerTypes::StatType damageType,
                            std::int64_t id, UnitManager::CrowdControlType ccType, float ccDuration, float ccValue);
    // Crowd control only.
    static void skillAttack(const SkillDataRef& skillData, UnitObject* caster, UnitObject* targetUnit, std::int64_t id,
                            UnitManager::CrowdControlType ccType, float ccDuration, float ccValue);
    // The mana one cast costs, lowered by SkillManaConsumptionDecrease (at most 80), in absolute mana
    // unless returnPercentMana (a percent-mana skill is converted with the Mana stat), 10 % dearer
    // per orb a spawned wizard holds, and cheaper for EnergyBolt with its level; 0 without a
    // balance row.
    static double getRequireMana(const DataManager::CharacterData& targetCharacterData,
                                 const UnitStatData& characterStatData, SkillType skillType, bool returnPercentMana);
    // The cool-down a cast starts, in seconds: the row's, divided by 1 + SkillCooltimeDecrease / 100
    // (at most 100) and, for an own character during the FireBlindly fever, cut by its value in
    // percent; 0 without a balance row.
    static float getSkillCooltime(const DataManager::CharacterData& targetCharacterData, SkillType skillType);
    // The character's saved record of that skill, or null.
    static std::shared_ptr<DataManager::SkillData> getSkillData(const DataManager::CharacterData& targetCharacterData,
                                                                SkillType skillType);
    // Whether the character may use the skill at all (mana and cool-down aside): unlocked (only when
    // checkWithUnlock), of its job or every job, and from its job tier on; false without the
    // character's record or the balance row. The unit form always asks for the unlock.
    static bool isCanUseSkill(const DataManager::CharacterData& targetCharacterData, SkillType skillType, bool checkWithUnlock);
    static bool isCanUseSkill(const CharacterObject* targetCharacter, SkillType skillType, bool checkWithUnlock);
    // Value 1 or 2 of the skill from the cache: 0 while the character cannot use it, else base +
    // increase x (level - 1). The record form with isCalculatedValue false gives the row's base value
    // (0 without the character's record of the skill); the unit form always the calculated one.
    static double getSkillValue(const CharacterObject* targetCharacter, SkillType skillType, int valueIndex,
                                bool isCalculatedValue);
    static double getSkillValue(const DataManager::CharacterData* targetCharacterData, SkillType skillType, int valueIndex,
                                bool isCalculatedValue);
    // Rebuilds the character's cached values of all skills.
    static void refreshSkillStat(const DataManager::CharacterData& data);
    // Rebuilds one skill's cached values and, with refreshCharacterStat, the stats of the character's
    // unit when it is on the field.
    static void refreshSkillStat(const DataManager::CharacterData& data, SkillType skillType, bool refreshCharacterStat);

    // The skills the character may use (unlocked), in type order; passives only withPassive.
    static std::vector<SkillType> getCanUseSkillList(const DataManager::CharacterData& targetCharacterData, bool withPassive);
    // The skills of one job tier exactly (of the job or every job): with includePassive the passives
    // first, then the actives, each in type order.
    static std::vector<SkillType> getCharacterTotalSkillType(CharacterManagerTypes::CharacterType characterType, int jobIndex,
                                                             bool includePassive);
    // The skill's balance row casts it as a passive.
    static bool isPassiveSkill(SkillType skillType);
    // The row's gold to unlock, highest level and skill points per level-up; 0 without a row.
    static double getSkillUnlockPrice(SkillType skillType);
    static int getSkillMaxLevel(SkillType skillType);
    static double getSkillLevelUpPrice(SkillType skillType);

    // Unlocks a skill of the character's job and tier for its gold and places an active one on the
    // first empty button; nothing without the record, when unlocked already, of another job or tier,
    // or short of gold. With save, an own character saves unforced, a simulated player its file.
    static void unlockSkill(DataManager::CharacterData& data, SkillType skillType, bool save);
    // One level more for the skill points; an own character at the highest level is told so. With
    // save, an own character saves forced, a simulated player its file.
    static void levelUpSkill(DataManager::CharacterData& data, SkillType skillType, bool save);
    // Asks to set every skill of the current character back to level 1 for the skill points spent:
    // for diamonds (a fifth of the refund plus 50, at most 500) or, forced, for free. Done, it
    // forbids loading an older cloud copy, saves and only then calls response(true).
    static void resetSkill(std::function<void(bool)> response, bool isForceReset);

    // The record on button index of the character, or null.
    static std::shared_ptr<DataManager::SkillButtonData> getSkillButtonData(const DataManager::CharacterData& targetCharacterData,
                                                                            int index);
    // Puts a usable active skill on button 1 to 8, taking it off every other button and replacing
    // what stood there. endAction gets false on a refusal (nothing changes) and true before the
    // change; an own character's HUD redraws its deck with isRefreshUI.
    static void registerSkillButton(DataManager::CharacterData& targetCharacterData, int buttonIndex, SkillType skillType,
                                    bool isRefreshUI, std::function<void(bool)> endAction);
    // Empties a button; an own character's HUD redraws its deck with isRefreshUI.
    static void removeSkillButton(DataManager::CharacterData& targetCharacterData, int buttonIndex, bool isRefreshUI);
    // The deck (1 or 2) of the first button holding the skill; INT_MIN on no button.
    static int getSkillDeckIndex(const DataManager::CharacterData& targetCharacterData, SkillType skillType);

    // The skill's translated name ("SKILL_NAME_" and its number from 1).
    static std::string getSkillName(SkillType skillType);
    // The skill's translated description with {value1} and {value2} filled in (up to two decimals),
    // coloured withColorTag; for the current character or the given one.
    static std::string getSkillDescription(SkillType skillType, bool isCalculatedValue, bool withColorTag);
    static std::string getSkillDescription(SkillType skillType, const DataManager::CharacterData* characterData,
                                           bool isCalculatedValue, bool withColorTag);
    // The skill's icon, or null when the scene's list has none for it.
    static std::shared_ptr<const engine::Sprite> getSkillIconSprite(SkillType skillType);
    // The scene's icon list from the atlas: "Skill_" and the skill's name for every skill.
    static void setDefaultSprites();

    // The seconds of the timed buff a skill starts (ChargedSmash 10, WeakPoint 30, SpeedyAttack,
    // AdditionalBlow and BlassOfOrd 60); 0 for a skill without one.
    static float getSkillBuffDuration(SkillType skillType);

    // The starters of the effect routines, one per active skill.
    static SkillRoutine PrudentCounterattack(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine Earthquake(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine Slice(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine ChainExplosion(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine MercyStroke(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine RoarOfAnger(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine LightFalls(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine Hack(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine ChargedSmash(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine WeakPoint(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine SpeedyAttack(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine Piercing(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine ArrowRain(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine CarpetBombing(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine Fear(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine BowTurret(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine ArrowImpact(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine AdditionalBlow(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine EnergyBolt(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine ThunderBolt(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine ElectricField(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine Heal(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine BlassOfOrd(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine Meteor(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine ChargingFireBolt(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine Blizzard(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);
    static SkillRoutine EnergyBomber(CharacterObject*, SkillDataRef, std::int64_t, CastSuccessAction);

    // Refreshes the current character's skill values, then ends every cast of the skills that end
    // on a field change.
    void startGame() override;
    // Ends the casts whose caster went back to its pool, before any routine steps.
    void onFrame() override;
    // Makes sure a cool-down countdown runs for every active skill of every playing character
    // whose stored cool-down is left.
    virtual void checkAllSkillCooltime();
    // Counts the record's cool-down down in game time (not while paused), then drops its timer.
    engine::Routine cooltimeDecreaseUpdate(std::shared_ptr<DataManager::CharacterData> characterData,
                                           std::shared_ptr<DataManager::SkillData> skillData);
};
