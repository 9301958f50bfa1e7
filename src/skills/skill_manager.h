#pragma once

#include <cstdint>

#include "core/manager_singleton.h"
#include "core/record/enum_names.h"

// Skills: data, decks, casting, cool-downs and skill effects.
class SkillManager : public ManagerSingleton<SkillManager> {
    VELOR_CLASS(SkillManager)
public:
    enum class SkillCastType : std::int32_t { None = -1, Passive = 0, Active = 1, Length = 2 };
    // The skills named so far; the skills subsystem completes the list.
    enum class SkillType : std::int32_t {
        None = -1,
        SwordMastery1 = 10,
        BowMastery1 = 22,
        BowMastery2 = 26,
        OrbOfSpell = 30,
        OrdMastery1 = 34,
        Heal = 35,
        OrdMastery2 = 38,
    };

    // The number of skill hot-key buttons of a character.
    static constexpr int skillButtonMaxIndex = 8;

    // Refreshes the current character's skill stats and stops lingering skill routines.
    void startGame() override {}
    // Makes sure a cool-down countdown runs for every skill whose stored cool-down is left.
    virtual void checkAllSkillCooltime() {}
};

VELOR_ENUM(SkillManager::SkillCastType, "SkillManager+SkillCastType", None, Passive, Active, Length);
VELOR_ENUM(SkillManager::SkillType, "SkillManager+SkillType", None, SwordMastery1, BowMastery1, BowMastery2, OrbOfSpell,
           OrdMastery1, Heal, OrdMastery2);
