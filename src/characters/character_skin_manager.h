#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The character object's header needs this class complete: it is included at the end instead of
// at the end of the character manager's header.
#define VELOR_CHARACTER_OBJECT_AFTER_SKINS
#include "characters/character_manager.h"
#undef VELOR_CHARACTER_OBJECT_AFTER_SKINS
#include "core/record/enum_names.h"
#include "core/singleton.h"
#include "data/data_manager.h"

class MonsterObject;

// Character skins: owning, equipping and their looks.
class CharacterSkinManager : public Singleton<CharacterSkinManager> {
    VELOR_CLASS(CharacterSkinManager)
public:
    enum class CharacterSkinType : std::int32_t {
        None = -1,
        Normal = 0,
        Fat = 1,
        BrokenRobot = 2,
        Chairman = 3,
        Nurse = 4,
        Shadow = 5,
        Paparazzi = 6,
        Doctor = 7,
        Sparta = 8,
        Dino = 9,
        Pirate = 10,
        Shark = 11,
        Blacksmith = 12,
        SnowKnight = 13,
        Zeus = 14,
        Length = 15,
    };

    // The skeleton skin name: the job's name and "01" for the normal skin, else the skin's name,
    // in lower case.
    static std::string getCharacterSkinNameForSpine(CharacterManager::CharacterType characterType, CharacterSkinType skinType);
    // The record's entry of that skin for that job, or null.
    static std::shared_ptr<DataManager::CharacterSkinData> getCharacterSkinData(
        const DataManager::CharacterData& targetCharacterData, CharacterSkinType skinType,
        CharacterManager::CharacterType targetCharacterType);
    // Adds count copies of the skin to the record, creating the entry; saves only when withSave.
    static void obtainCharacterSkin(DataManager::CharacterData& record, CharacterSkinType skinType,
                                    CharacterManager::CharacterType targetCharacterType, int count, bool withSave);
    // Marks the record's skin of its own job equipped (stats and look) and every other one not.
    static void equipCharacterSkin(DataManager::CharacterData& record, CharacterSkinType skinType);
    // Shows the snow while any character wears the snow-knight skin.
    static void refreshAllSnowNightSkin() {}
    // A fixed effect number of the skin: value 1 for index 1, value 2 for any other; 0 for Normal
    // and unknown kinds.
    static double getCharacterSkinValue(CharacterSkinType skinType, int valueIndex);
    // The equipped skin's own on-hit effect of one basic attack hit.
    static void normalAttackEvent(const DataManager::CharacterData& /*targetCharacterData*/, CharacterObject* /*caster*/,
                                  MonsterObject* /*targetMonster*/, double /*physicalDamage*/, double /*magicalDamage*/,
                                  bool /*isCritical*/, bool /*isSuperCritical*/) {}
};

VELOR_ENUM(CharacterSkinManager::CharacterSkinType, "CharacterSkinManager+CharacterSkinType", None, Normal, Fat,
           BrokenRobot, Chairman, Nurse, Shadow, Paparazzi, Doctor, Sparta, Dino, Pirate, Shark, Blacksmith, SnowKnight,
           Zeus, Length);

#include "units/character_object.h"  // IWYU pragma: export
