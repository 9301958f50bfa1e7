#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "data/data_manager.h"
#include "engine/render/sprite.h"
#include "modes/daily_quest_manager_types.h"

// The daily quests: four per character, drawn from nine kinds of everyday play, claimed for
// experience and gold, with one material chest a day once all four are claimed. Everything lives
// in the character's record; the frame hook draws a new set when the server day changes.
class DailyQuestManager : public Singleton<DailyQuestManager> {
    VELOR_CLASS(DailyQuestManager)
public:
    using DailyQuestType = DailyQuestManagerTypes::DailyQuestType;

    static constexpr int maxDailyQuestCount = 4;

    // One icon per kind, in kind order (the atlas rows "DailyQuestIcon_<kind>").
    static inline std::vector<std::shared_ptr<const engine::Sprite>> totalDailyQuestSpriteList;
    static void setDefaultSprites();

    // With a loaded save, a usable server clock and a current character: a new server day refreshes
    // the current character's quests and redraws an open daily quest window.
    void onFrame() override;

    // The day of the year of the server clock.
    static int today();
    // Fills the list to four; on a new day replaces every quest that is not claimable, by kinds the
    // list did not hold while any is left, and clears the all-clear flag. Remembers today. Saves
    // nothing.
    static void refreshDailyQuest(DataManager::CharacterData& targetCharacterData);
    // A new open quest of a kind the character does not hold, is not in alsoExcluded and may get;
    // null when no kind is left.
    static std::shared_ptr<DataManager::DailyQuestData> getRandomDailyQuestData(const DataManager::CharacterData& targetCharacterData,
                                                                               const std::set<DailyQuestType>& alsoExcluded = {});
    // The character's quest of that kind, or null.
    static std::shared_ptr<DataManager::DailyQuestData> getDailyQuestData(const DataManager::CharacterData* targetCharacterData,
                                                                         DailyQuestType questType);
    // Not claimed and at its goal.
    static bool isCanComplete(const DataManager::DailyQuestData* questData);
    static bool isCanComplete(const DataManager::CharacterData* targetCharacterData, DailyQuestType questType);

    // Daily quest progress of the player's own characters, capped at the goal; nothing for a
    // claimed quest. Reports its call to StandInCallLog, so the kill order tests can watch it.
    static void increaseQuestValue(DataManager::CharacterData& targetCharacterData, DailyQuestType questType,
                                   double value);
    // Claims a claimable quest: experience and gold, the claim marked.
    static void completeQuest(DataManager::CharacterData& targetCharacterData, DailyQuestType questType);
    // The material chest once a day when every quest is claimed; false when nothing was given.
    static bool tryObtainAllClearReward(DataManager::CharacterData& targetCharacterData);

    // factor x 30 x a MuscleMushroom's experience, and factor x 180 x a kill's gold without its
    // spread, at the character's level.
    static double getExpReward(const DataManager::CharacterData& targetCharacterData, DailyQuestType questType);
    static double getGoldReward(const DataManager::CharacterData& targetCharacterData, DailyQuestType questType);

    // The goal and the reward factor of a kind; 0 outside the nine.
    static double getDailyQuestGoalValue(DailyQuestType questType);
    static double getDailyQuestDifficulty(DailyQuestType questType);
    static std::string getDailyQuestTitleString(DailyQuestType questType);
    static std::string getDailyQuestDescriptionString(DailyQuestType questType);
    static std::shared_ptr<const engine::Sprite> getDailyQuestIcon(DailyQuestType questType);

    // The success effect at the pointer on the UI canvas and "fx_get_reward", as a claim shows them.
    static void showRewardFeedback();

private:
    // Redraws an open daily quest window and the HUD's mini tab.
    static void refreshWindows();
};
