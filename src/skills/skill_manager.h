#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/manager_singleton.h"
#include "data/data_manager.h"
#include "engine/routine/routine.h"
#include "skills/skill_manager_types.h"
#include "units/unit_stat_data.h"

class CharacterObject;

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

    // The number of skill hot-key buttons of a character.
    static constexpr int skillButtonMaxIndex = 8;

    // The running countdowns per character record (by identity), at most one per skill.
    std::map<std::shared_ptr<DataManager::CharacterData>, std::vector<SkillCooltimeTimerData>> skillCooltimeCoroutineData;

    // Casts a skill: refuses at once (the callback gets false) when the character is dead, waits, is
    // stunned or silenced, may not use the skill, the skill is passive, cooling down or dearer than
    // the character's mana; otherwise starts it and, one frame later, the callback gets true and the
    // character the order Skill. Callers never get a synchronous true.
    static void castActiveSkill(CharacterObject* targetCharacter, std::shared_ptr<DataManager::SkillData> skillData,
                                bool isManualInput, std::function<void(bool)> skillCastedEvent);
    // The mana one cast costs, lowered by SkillManaConsumptionDecrease (at most 80), in absolute mana
    // unless returnPercentMana (a percent-mana skill is converted with the Mana stat), 10 % dearer
    // per orb a spawned wizard holds, and cheaper for EnergyBolt with its level; 0 without a
    // balance row.
    static double getRequireMana(const DataManager::CharacterData& targetCharacterData,
                                 const UnitStatData& characterStatData, SkillType skillType, bool returnPercentMana);
    // The character's saved record of that skill, or null.
    static std::shared_ptr<DataManager::SkillData> getSkillData(const DataManager::CharacterData& targetCharacterData,
                                                                SkillType skillType);
    // Whether the character may use the skill at all (mana and cool-down aside); false without a record.
    static bool isCanUseSkill(const CharacterObject* targetCharacter, SkillType skillType, bool checkWithUnlock);
    // Value 1 or 2 of the skill: 0 without a character, a balance row, or while the character cannot
    // use it; else base + increase x (level - 1). The record form with isCalculatedValue false gives
    // the row's base value (0 without the character's record of the skill).
    static double getSkillValue(const CharacterObject* targetCharacter, SkillType skillType, int valueIndex,
                                bool isCalculatedValue);
    static double getSkillValue(const DataManager::CharacterData* targetCharacterData, SkillType skillType, int valueIndex,
                                bool isCalculatedValue);

    // The skills the character may use, passives only withPassive. Stand-in: empty yet (comes with the
    // skill records, issue 59).
    static std::vector<std::shared_ptr<DataManager::SkillData>> getCanUseSkillList(const DataManager::CharacterData& targetCharacterData,
                                                                                   bool withPassive);
    // The skill's balance row casts it as a passive.
    static bool isPassiveSkill(SkillType skillType);

    // The seconds of the timed buff a skill starts (ChargedSmash 10, WeakPoint 30, SpeedyAttack,
    // AdditionalBlow and BlassOfOrd 60); 0 for a skill without one.
    static float getSkillBuffDuration(SkillType skillType);

    // Refreshes the current character's skill stats and stops lingering skill routines.
    // Stand-in: does nothing yet (comes with the skills subsystem).
    void startGame() override {}
    // Makes sure a cool-down countdown runs for every active skill of every playing character
    // whose stored cool-down is left.
    virtual void checkAllSkillCooltime();
    // Counts the record's cool-down down in game time (not while paused), then drops its timer.
    engine::Routine cooltimeDecreaseUpdate(std::shared_ptr<DataManager::CharacterData> characterData,
                                           std::shared_ptr<DataManager::SkillData> skillData);
};
