#pragma once

#include <memory>
#include <string>

#include "characters/character_manager_types.h"
#include "characters/character_skin_manager_types.h"
#include "core/singleton.h"
#include "data/data_manager.h"
#include "units/unit_stat_data.h"

class CharacterObject;
class MonsterObject;

// Character skins: owning, equipping and their looks.
class CharacterSkinManager : public Singleton<CharacterSkinManager> {
    VELOR_CLASS(CharacterSkinManager)
public:
    using CharacterSkinType = CharacterSkinManagerTypes::CharacterSkinType;

    // The skeleton skin name: the job's name and "01" for the normal skin, else the skin's name,
    // in lower case.
    static std::string getCharacterSkinNameForSpine(CharacterManagerTypes::CharacterType characterType, CharacterSkinType skinType);
    // The record's entry of that skin for that job, or null.
    static std::shared_ptr<DataManager::CharacterSkinData> getCharacterSkinData(
        const DataManager::CharacterData& targetCharacterData, CharacterSkinType skinType,
        CharacterManagerTypes::CharacterType targetCharacterType);
    // Adds count copies of the skin to the record, creating the entry; saves only when withSave.
    static void obtainCharacterSkin(DataManager::CharacterData& record, CharacterSkinType skinType,
                                    CharacterManagerTypes::CharacterType targetCharacterType, int count, bool withSave);
    // Marks the record's skin of its own job equipped (stats and look) and every other one not.
    static void equipCharacterSkin(DataManager::CharacterData& record, CharacterSkinType skinType);
    // Shows the snow while any character wears the snow-knight skin.
    static void refreshAllSnowNightSkin() {}
    // Whether a character on the field wears the snow-knight skin. Stand-in: false yet (comes with
    // the skins on the field).
    static bool isExistSnowKnightSkin() { return false; }
    // A fixed effect number of the skin: value 1 for index 1, value 2 for any other; 0 for Normal
    // and unknown kinds.
    static double getCharacterSkinValue(CharacterSkinType skinType, int valueIndex);
    // The grade bonus of a skin (percent main stats, attack speed and criticals). Stand-in:
    // standInSkinGradeStat, empty unless a test sets it (comes with the skin stats, issue 70).
    static UnitStatData getCharacterSkinGradeStat(CharacterSkinType skinType);
    // The stats the record's skin of that job gives. Stand-in: standInSkinStat, empty unless a test
    // sets it (comes with the skin stats, issue 70).
    static UnitStatData getCharacterSkinStat(const DataManager::CharacterData& targetCharacterData,
                                             CharacterManagerTypes::CharacterType characterType, CharacterSkinType skinType);
    // What the two stand-ins above answer; emptied by StaticReset.
    static inline UnitStatData standInSkinGradeStat;
    static inline UnitStatData standInSkinStat;
    // The equipped skin's effect of a kill by the record's character. Stand-in: only records its
    // call yet (comes with the skins' kill effects, issue 70).
    static void killEvent(const DataManager::CharacterData& targetCharacterData, CharacterObject* caster, MonsterObject* targetMonster);
    // The equipped skin's own on-hit effect of one basic attack hit. Stand-in: does nothing yet
    // (comes with the skins' effects).
    static void normalAttackEvent(const DataManager::CharacterData& /*targetCharacterData*/, CharacterObject* /*caster*/,
                                  MonsterObject* /*targetMonster*/, double /*physicalDamage*/, double /*magicalDamage*/,
                                  bool /*isCritical*/, bool /*isSuperCritical*/) {}
};
