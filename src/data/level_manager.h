#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/manager_singleton.h"
#include "data/data_manager.h"
#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// The experience curve and the levelling of every character record, with the HUD's level and
// experience displays.
class LevelManager : public ManagerSingleton<LevelManager> {
    VELOR_CLASS(LevelManager)
public:
    // Set in the scene.
    std::vector<engine::Ref<engine::ui::Text>> levelTexts;
    std::vector<engine::Ref<engine::ui::Text>> expTexts;
    std::vector<engine::Ref<engine::ui::Image>> expGaugeImages;
    engine::Ref<engine::ui::Text> levelUpText;
    engine::Ref<engine::GameObject> levelUpUIEffectObject;

    static std::int64_t getMaxLevel() { return 200; }
    // Experience needed to go from level to level + 1: 310 x (1 + (level - 1)^2.35 x level / 16).
    static double getExpForLevelUp(std::int64_t level);
    // The same for the current character's level.
    static double getExpForLevelUp();
    // percent / 100 of the experience of a level.
    static double getExpByPercent(double percent, std::int64_t level);
    static double getExpByPercent(double percent);

    // The level and experience of the character being played; 0 when there is none, and writes
    // are ignored then.
    static std::int64_t currentCharacterLevel();
    static void setCurrentCharacterLevel(std::int64_t value);
    static double currentExp();
    static void setCurrentExp(double value);

    // Adds experience and levels up as often as it covers; nothing at the maximum level. A negative
    // or non-finite value is refused.
    static void increaseExp(DataManager::CharacterData& record, double value, bool isEffectOn, bool isPartyExp,
                            bool withGainText);
    // One level up with its 50 skill points and effects.
    static void levelUp(DataManager::CharacterData& record, bool isEffectOn);
    // The effects of a level-up on a spawned character: full heal, burst, sound, chat lines and,
    // for the player's own character, achievements and HUD.
    static void levelUpEvent(DataManager::CharacterData& record, bool isEffectOn);
    // Takes percent of the record's level experience away, never below 0.
    static void decreaseExp(DataManager::CharacterData& record, double percent, bool withDisplay);
    // The HUD's level labels for the current character.
    static void displayLevelText();
    // The HUD's experience labels and the gauge's target for the current character.
    static void displayExpText();
    // Accepts a field-move main quest one level before its required level.
    static void refreshQuestAccept(DataManager::CharacterData& record);

    // Eases the gauges towards the target while the game runs.
    void onFrame() override;

    static float targetAmount() { return m_targetAmount; }
    static float targetAmountForLerp() { return m_targetAmountForLerp; }

private:
    static void congratulate(DataManager::CharacterData& record);

    static inline float m_targetAmount = 0.0f;
    static inline float m_targetAmountForLerp = 0.0f;
    static const bool m_displayReset;
};
