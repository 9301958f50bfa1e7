#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/manager_singleton.h"
#include "world/field_manager.h"

// Holds the account's save record and writes the save file. Only the fields and calls the game
// life cycle needs are declared so far.
class DataManager : public ManagerSingleton<DataManager> {
    VELOR_CLASS(DataManager)
public:
    // One character's main-quest progress.
    struct QuestData {
        int currentQuestIndex = 0;
    };

    // One character's save record (the player's characters and the simulated players).
    struct CharacterData {
        std::string characterName;
        std::int64_t characterLevel = 1;
        int jobIndex = 0;
        FieldManager::FieldType currentFieldType = FieldManager::FieldType::World_1;
        // Seconds a simulated player still walks before reaching targetMoveFieldType.
        float moveRemainTime = 0.0f;
        FieldManager::FieldType targetMoveFieldType = FieldManager::FieldType::None;
        std::shared_ptr<QuestData> questData;
    };

    // One friend of the player.
    struct FriendData {
        std::string userName;
    };

    // The account's save record.
    struct GameData {
        std::vector<std::shared_ptr<CharacterData>> characterDataList;
        int currentPlayingCharacterIndex = -1;
        std::vector<std::shared_ptr<FriendData>> friendDataList;
        // The play-time counter of the play-time reward track.
        double dailyRewardTimer = 0.0;
    };

    // The live account record.
    static std::shared_ptr<GameData> currentGameData;

    // Writes the save (an unforced save may be skipped).
    static void saveData(bool force);
    // Whether a cloud save is allowed now.
    static bool isCanSaveToCloud(bool isChangeAccount, bool withDialog);

    // Writes the save file of the live record; the save file issue fills this in.
    virtual void writeSave(bool /*force*/) {}
};
