#pragma once

#include <cstdint>

#include "core/record/enum_names.h"
#include "core/singleton.h"

class Button;

// The tutorials and the main tutorial's steps.
class TutorialManager : public Singleton<TutorialManager> {
    VELOR_CLASS(TutorialManager)
public:
    // Types 0 to 10 are the main tutorial.
    enum class TutorialType : std::int32_t {
        None = -1, Intro, Move, Jump, BasicAttack, Potion, Portal, AutoHunt, Skill, SkillDeckChange, AutoQuest,
        Outro, DailyQuest, Dungeon, ChalangeTop, BossRaid, Pet, SoulStone, MonsterCollection, Safe,
        MonsterBooty, CharacterSkin, CharacterInformation, Fever, LevelUpEquipment, ReinforcementEquipment,
        PromotionEquipment, AmplificationEquipment, Length,
    };

    // The tutorial running now (None when none runs) and its focused step.
    static inline TutorialType currentTutorialType = TutorialType::None;
    static inline int currentTutorialActionIndex = 0;

    // Whether steps 0 to 10 of the main tutorial are all complete in the save; once seen complete
    // it stays so.
    static bool isCompletedMainTutorial();
    // Continues the main tutorial.
    static void checkMainTutorial() {}
    // True while any tutorial runs.
    static bool isPlayingTutorial() { return currentTutorialType != TutorialType::None; }
    // True while that tutorial runs.
    static bool isPlayingTutorial(TutorialType tutorialType) {
        return tutorialType != TutorialType::None && currentTutorialType == tutorialType;
    }
    // True while that tutorial runs on its step index.
    static bool isPlayingTutorial(TutorialType tutorialType, int index) {
        return isPlayingTutorial(tutorialType) && currentTutorialActionIndex == index;
    }

    // While a tutorial runs, asks "SKIP_TUTORIAL"; otherwise nothing.
    static void skipTutorial() {}
    // Advances the running tutorial by one step (after a one-second pause with fromOtherAction);
    // nothing when no tutorial runs.
    static void doNextAction(bool fromOtherAction);
    // Every button click: advances the running tutorial when the button is its focused one.
    static void onClickButtonEvent(Button* /*button*/) {}

    // Prepares the main tutorial's data.
    virtual void setTutorialData() {}

    // Set once the main tutorial has been seen complete.
    static inline bool m_isCompletedMainTutorial = false;
};

VELOR_ENUM(TutorialManager::TutorialType, "TutorialManager+TutorialType",
           None, Intro, Move, Jump, BasicAttack, Potion, Portal, AutoHunt, Skill, SkillDeckChange, AutoQuest,
           Outro, DailyQuest, Dungeon, ChalangeTop, BossRaid, Pet, SoulStone, MonsterCollection, Safe,
           MonsterBooty, CharacterSkin, CharacterInformation, Fever, LevelUpEquipment, ReinforcementEquipment,
           PromotionEquipment, AmplificationEquipment, Length);
