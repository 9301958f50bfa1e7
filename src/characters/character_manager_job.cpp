/*
 * Runs the job change of a character: what level and quests each step asks for, whether a step is
 * open, and the change itself. The key throughout is the target job index, 2 or 3. isJobQuestOn
 * picks it from the record's current index and level, getJobQuestData lists its requirements, and
 * tryChangeJob tests those against the record before it raises the index, takes the items and
 * saves. isCompleteJobQuest tests one requirement, but on the current character's record, whereas
 * tryChangeJob works on the record it is given.
 */
#include <algorithm>
#include <iterator>
#include <string>

#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/cached_manager.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "modes/achievement_manager.h"
#include "ui/hud/ui_window_ingame.h"

namespace {

using Item = InventoryManagerTypes::InventoryEtcItemType;
using Quest = CharacterManager::JobQuestType;

// The step is the target job index less one: the list for index 2 passes 1, so its first name key
// is JOB_QUEST_TITLE_NAME_1_0.
std::string questKey(const char* kind, int step, int index) {
    return std::string("JOB_QUEST_TITLE_") + kind + "_" + std::to_string(step) + "_" + std::to_string(index);
}

// The amount of the requirement that the record holds.
int heldAmount(const DataManager::CharacterData& record, const CharacterManager::JobQuestData& quest) {
    switch (quest.questType) {
        case Quest::EtcItem: {
            // A record may have no stack of the item at all. That counts as 0 held, so the
            // requirement fails without reading through a null pointer.
            const auto stack = InventoryManager::getEtcItemData(record, quest.etcItemType);
            return stack != nullptr ? stack->count : 0;
        }
        case Quest::AutoLevel: return record.currentAutoLevel();
        default: return 0;
    }
}

AchievementManager::AchievementType changeJobAchievement(CharacterManager::CharacterType characterType, int jobIndex) {
    using Achievement = AchievementManager::AchievementType;
    // This is the index after the change, so tryChangeJob has to raise jobIndex before it asks: a
    // move from 1 to 2 must arrive here as 2.
    const bool second = jobIndex == 2;
    switch (characterType) {
        case CharacterManager::CharacterType::Warrior: return second ? Achievement::Warrior2ndChangeJob : Achievement::Warrior3rdChangeJob;
        case CharacterManager::CharacterType::Archer: return second ? Achievement::Archer2ndChangeJob : Achievement::Archer3rdChangeJob;
        case CharacterManager::CharacterType::Wizard: return second ? Achievement::Wizard2ndChangeJob : Achievement::Wizard3rdChangeJob;
        default: return Achievement::None;
    }
}

}  // namespace

int CharacterManager::getJobQuestRequireLevel(int jobIndex) {
    switch (jobIndex) {
        case 2: return 30;
        case 3: return 80;
        // isJobQuestOn asks only for 2 and 3, so it never gets this value.
        default: return 500;
    }
}

std::vector<CharacterManager::JobQuestData> CharacterManager::getJobQuestData(int index) {
    std::vector<JobQuestData> quests;
    if (index == 2) {
        // The order is part of the data. The position i is also the last number in the text keys,
        // so a moved entry would show another entry's name and description, and position 0, the
        // stone, is the one that needs 10 instead of 100.
        const Item items[] = {Item::ChangeJobStone,     Item::Booty_PrimitiveMan_StoneAxe, Item::Booty_PrimitiveMan_BronzeKnife,
                              Item::Booty_PrimitiveMan_SteelSpear, Item::Booty_BabyMammoth, Item::Booty_MotherMammoth,
                              Item::Booty_Dolmen,       Item::Booty_SteelDolmen};
        for (int i = 0; i < static_cast<int>(std::size(items)); ++i)
            quests.emplace_back(Quest::EtcItem, items[i], i == 0 ? 10 : 100, questKey("NAME", 1, i), questKey("DESCRIPTION", 1, i));
    } else if (index == 3) {
        quests.emplace_back(Quest::EtcItem, Item::ChangeJobStone, 30, questKey("NAME", 2, 0), questKey("DESCRIPTION", 2, 0));
        // This requirement carries no item. Its 10 is a level to have reached, compared with
        // currentAutoLevel().
        quests.emplace_back(Quest::AutoLevel, 10, questKey("NAME", 2, 1), questKey("DESCRIPTION", 2, 1));
        quests.emplace_back(Quest::EtcItem, Item::Booty_KingMushroom, 5, questKey("NAME", 2, 2), questKey("DESCRIPTION", 2, 2));
        quests.emplace_back(Quest::EtcItem, Item::Booty_SteelMammoth, 2, questKey("NAME", 2, 3), questKey("DESCRIPTION", 2, 3));
        quests.emplace_back(Quest::EtcItem, Item::Booty_KingScorpion, 1, questKey("NAME", 2, 4), questKey("DESCRIPTION", 2, 4));
    }
    return quests;
}

// Read retJobIndex only when the result is true. Index 1 at level 30 gives 2 and true; index 2 at
// level 79 gives -1 and false, since the third job needs 80.
bool CharacterManager::isJobQuestOn(const DataManager::CharacterData& targetCharacterData, int& retJobIndex) {
    const int job = targetCharacterData.jobIndex;
    const std::int64_t level = targetCharacterData.characterLevel;
    if (job >= 3) {
        retJobIndex = 1;
        return false;
    }
    if (job <= 1 && level >= getJobQuestRequireLevel(2)) retJobIndex = 2;
    else if (job == 2 && level >= getJobQuestRequireLevel(3)) retJobIndex = 3;
    else {
        retJobIndex = -1;
        return false;
    }
    return true;
}

bool CharacterManager::isJobQuestOn(const DataManager::CharacterData& targetCharacterData) {
    int jobIndex = -1;
    return isJobQuestOn(targetCharacterData, jobIndex);
}

// Having more than the amount also completes the quest: with 10 asked for, 9 fails, and 10 and 12
// pass.
bool CharacterManager::isCompleteJobQuest(const JobQuestData& jobQuestData) {
    const auto record = currentCharacterGameData();
    switch (jobQuestData.questType) {
        case Quest::EtcItem: return InventoryManager::getEtcItemCount(*record, jobQuestData.etcItemType) >= jobQuestData.completeCount;
        case Quest::AutoLevel: return record->currentAutoLevel() >= jobQuestData.completeCount;
        default: return 0 >= jobQuestData.completeCount;
    }
}

// Fits the kinds whose icon does not depend on an item, such as AutoLevel. For EtcItem the other
// overload is needed, as the lookup here gets Item::None.
std::shared_ptr<const engine::Sprite> CharacterManager::getJobQuestIconSprite(JobQuestType questType) {
    return getJobQuestIconSprite(questType, Item::None);
}

std::shared_ptr<const engine::Sprite> CharacterManager::getJobQuestIconSprite(JobQuestType questType, Item etcItem) {
    switch (questType) {
        case Quest::AutoLevel: {
            // The manager may not exist yet, so callers must be ready for a null sprite.
            const CachedManager* cached = CachedManager::instance();
            return cached != nullptr ? cached->autoIcon : nullptr;
        }
        case Quest::EtcItem: return InventoryManager::getEtcIcon(etcItem);
        default: return nullptr;
    }
}

bool CharacterManager::tryChangeJob(DataManager::CharacterData& targetCharacterData, bool force) {
    DataManager::CharacterData& record = targetCharacterData;
    if (record.jobIndex >= jobMaxIndex) return false;
    bool changed = false;
    if (force) {
        ++record.jobIndex;
    } else {
        // Fetched before the index goes up, since the list belongs to the next index. The same
        // list later says which items to take.
        const std::vector<JobQuestData> quests = getJobQuestData(record.jobIndex + 1);
        // Every requirement is tested before any item is taken, so a failed try costs nothing: 10
        // stones with only 99 axes leaves both stacks whole.
        changed = std::all_of(quests.begin(), quests.end(),
                              [&record](const JobQuestData& quest) { return heldAmount(record, quest) >= quest.completeCount; });
        if (changed) {
            ++record.jobIndex;
            if (record.isMine) {
                AchievementManager::increaseAchievementValue(changeJobAchievement(record.characterType, record.jobIndex), 1.0);
                AudioManager::playEffectSound("fx_level_up", 1.0f);
            }
            for (const JobQuestData& quest : quests) {
                // An auto level is a threshold, not a payment, so there is nothing to take for it.
                if (quest.questType != Quest::EtcItem) continue;
                // The whole stone stack goes, surplus included.
                if (quest.etcItemType == Item::ChangeJobStone) {
                    if (const auto stones = InventoryManager::getEtcItemData(record, quest.etcItemType))
                        InventoryManager::removeInventoryData(record, stones, true);
                } else {
                    // Other items are charged just the required count: 120 axes against 100 leave
                    // 20.
                    InventoryManager::consumeEtcItem(record, quest.etcItemType, quest.completeCount, true);
                }
            }
            if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshMiniTab();
        }
    }
    // Placed after both branches so that a forced change is saved too.
    if (record.isMine) DataManager::saveData(true);
    return changed;
}
