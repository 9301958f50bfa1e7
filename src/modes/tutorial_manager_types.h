#pragma once

#include <cstdint>

#include "core/record/enum_names.h"

// TutorialManager::TutorialType, apart from the manager so that the record headers need not include it (the
// manager names it by an alias).
struct TutorialManagerTypes {
    // Types 0 to 10 are the main tutorial.
    enum class TutorialType : std::int32_t {
        None = -1, Intro, Move, Jump, BasicAttack, Potion, Portal, AutoHunt, Skill, SkillDeckChange, AutoQuest,
        Outro, DailyQuest, Dungeon, ChalangeTop, BossRaid, Pet, SoulStone, MonsterCollection, Safe,
        MonsterBooty, CharacterSkin, CharacterInformation, Fever, LevelUpEquipment, ReinforcementEquipment,
        PromotionEquipment, AmplificationEquipment, Length,
    };
};

VELOR_ENUM(TutorialManagerTypes::TutorialType, "TutorialManager+TutorialType",
           None, Intro, Move, Jump, BasicAttack, Potion, Portal, AutoHunt, Skill, SkillDeckChange, AutoQuest,
           Outro, DailyQuest, Dungeon, ChalangeTop, BossRaid, Pet, SoulStone, MonsterCollection, Safe,
           MonsterBooty, CharacterSkin, CharacterInformation, Fever, LevelUpEquipment, ReinforcementEquipment,
           PromotionEquipment, AmplificationEquipment, Length);
