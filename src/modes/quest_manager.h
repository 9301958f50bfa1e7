#pragma once

#include <cstdint>
#include <memory>

#include "core/manager_singleton.h"
#include "core/record/enum_names.h"
#include "data/balance_manager.h"
#include "data/data_manager.h"

// The main quest chain and its auto-play.
class QuestManager : public ManagerSingleton<QuestManager> {
    VELOR_CLASS(QuestManager)
public:
    enum class QuestType : std::int32_t {
        None = -1,
        Hunt = 0,
        CollectEtcItem = 1,
        SoulStone = 2,
        Gold = 3,
        ConversationNPC = 4,
        EquipWeapon = 5,
        MoveToField = 6,
        SpawnBoss = 7,
        CollectConsumableItem = 8,
        HuntMiniBoss = 9,
        Length = 10,
    };

    // The record's main-quest progress, or nullptr.
    static std::shared_ptr<DataManager::QuestData> getCurrentQuestData(const DataManager::CharacterData& record);
    // The balance row of the record's current quest; nullptr until the balance tables exist.
    static std::shared_ptr<const BalanceManager::QuestData> getCurrentQuestBalanceData(const DataManager::CharacterData& record);
    // Adds value to the record's quest progress (sets it with isSetValue).
    static void increaseQuestValue(const DataManager::CharacterData& /*target*/, double /*value*/, bool /*isSetValue*/) {}
    // Switches quest auto-play on or off.
    static void setQuestAutoPlay(bool /*value*/) {}
    // Forgets where quest auto-play was walking to and stops the automatic conversation.
    static void clearAutoConversation() {}

    // The highest current quest index over the account's characters; the smallest int when there
    // is none, so callers must not add to it unchecked.
    static int getMaxQuestIndex();
    // Refreshes the quest display of the HUD's mini tab.
    static void refreshIngameQuestObject() {}

    // Called by name from the game life cycle, never through the chains.
    void addManagerAction() override {}
    // Re-applies the stored quest auto-play switch.
    void startGame() override {}
};

VELOR_ENUM(QuestManager::QuestType, "QuestManager+QuestType", None, Hunt, CollectEtcItem, SoulStone, Gold,
           ConversationNPC, EquipWeapon, MoveToField, SpawnBoss, CollectConsumableItem, HuntMiniBoss, Length);
