#pragma once

// DataManager with its save records declared but not yet defined (data/save_records.h defines
// them). The headers whose enumerations the records hold include this one, so that their own
// operations can take the records without a circular include.

#include <chrono>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/manager_singleton.h"
#include "core/record/enum_names.h"
#include "core/record/record.h"
#include "engine/math/vector.h"

namespace nrbf {
class Registry;
}
class SaveStore;
class SaveWriter;
struct SaveWriteOutcome;

// Holds the account's save record, writes the save file and repairs loaded records.
class DataManager : public ManagerSingleton<DataManager> {
    VELOR_CLASS(DataManager)
public:
    // The action that last forbade loading an older cloud copy.
    enum class CloudLoadErrorType : std::int32_t {
        None = -1, OpenedChest, OpenedCharacterSkin, MixCharacterSkin, CashPurchased, DiamondPurchased,
        MileagePurchased, Reinforcement, SoulStone, TearOfGoddess, ResetSkill, Awaken,
    };

    // A stored random stream: a draw depends only on the seed and moves it on, so a reload repeats it.
    struct RandomData {
        int seed = 0;

        RandomData() = default;
        explicit RandomData(int seedValue) : seed(seedValue) {}

        // Gives the stream a new seed from a non-repeatable source.
        void setSeed();
        // One draw in [min, max) in steps of 0.001 (min when min >= max); the seed rises by 1.
        double getRandomValue(int min, int max);

        // Replaces the non-repeatable source of setSeed (32-bit words); empty restores the default.
        static void setSeedSource(std::function<std::uint32_t()> source);
        // lo + floor(u / 2^32 * (hi - lo)), exact for every 32-bit u.
        static std::int64_t uniform(std::uint32_t u, std::int64_t lo, std::int64_t hi);

        VELOR_VALUE_RECORD(RandomData, "DataManager+RandomData") {
            VELOR_FIELD(seed);
        }
    };

    // A position as three floats, as the save keeps it.
    struct SerializableVector3 {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;

        static const SerializableVector3 zero;

        SerializableVector3() = default;
        SerializableVector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
        SerializableVector3(float xValue, float yValue) : x(xValue), y(yValue) {}
        explicit SerializableVector3(engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}
        explicit SerializableVector3(engine::Vector2 v) : x(v.x), y(v.y) {}

        operator engine::Vector3() const { return {x, y, z}; }
        operator engine::Vector2() const { return {x, y}; }

        VELOR_VALUE_RECORD(SerializableVector3, "DataManager+SerializableVector3") {
            VELOR_FIELD(x);
            VELOR_FIELD(y);
            VELOR_FIELD(z);
        }
    };

    struct MedalData;
    struct FriendData;
    struct SafeData;
    struct AchievementData;
    struct PostData;
    struct ShopProductData;
    struct ShopPurchasedData;
    struct DungeonMaxClearData;
    struct SkillData;
    struct SkillButtonData;
    struct QuestData;
    struct FeverData;
    struct DungeonData;
    struct ChalangeTopData;
    struct BossRaidData;
    struct DailyQuestData;
    struct MonsterCollectionData;
    struct PetData;
    struct CharacterSkinData;
    struct AwakenData;
    struct InventoryData;
    struct EquipmentInventoryData;
    struct WeaponInventoryData;
    struct ArmorInventoryData;
    struct AccessoryInventoryData;
    struct CountableInventoryData;
    struct ConsumableInventoryData;
    struct EtcInventoryData;
    struct CharacterData;
    struct GameData;

    // The version the migrations bring a record to.
    static constexpr int currentDataVersion = 8;
    // Frame-time seconds between automatic saves.
    static constexpr float autoSaveInterval = 25.0f;
    // Hours between two cloud saves.
    static constexpr double cloudSaveInterval = 0.5;

    // While set, unforced saves write nothing.
    static inline bool isBlockSave = true;
    // The load found no save file.
    static inline bool isFirstPlay = false;
    // Set once the load has produced a usable account record.
    static inline bool isLoadedData = false;
    // The save folder below the persistent data folder, and the save file's name.
    static inline std::string gameDataPath = "/data";
    static inline std::string gameDataName = "data";
    static constexpr const char* gameDataExtension = ".tavudata";
    // The platform's persistent data folder, stored when the manager is created.
    static inline std::string persistentDataPath;

    // Set when the game quit before its last save was on disk: that save may be lost.
    static inline bool isSaveUnfinishedOnQuit = false;

    // What the player is told about the last load, once a dialog can be shown.
    enum class SaveNotice { None, RestoredFromBackup, CouldNotBeRead };
    static inline SaveNotice pendingSaveNotice = SaveNotice::None;

    // The live account record.
    static std::shared_ptr<GameData> currentGameData;

    // Writes the save (an unforced save may be skipped).
    static void saveData(bool force);
    // Whether a cloud save is allowed now.
    static bool isCanSaveToCloud(bool isChangeAccount, bool withDialog);
    // Records whether an older cloud copy may be loaded and, when not, why.
    static void setAvailableStateLoadFromCloud(bool value, CloudLoadErrorType errorType);

    // Registers the save records, with the derived records that sit behind base-typed fields.
    static void registerSaveRecords(nrbf::Registry& registry);

    // Makes a cloud copy the live account record after the migrations and repairs a load from disk
    // runs. A copy of a newer version is refused, and so is one the repairs fail on: then the live
    // record stays as it was and error says why.
    static bool adoptCloudCopy(std::shared_ptr<GameData> copy, std::string& error);

    // Migrates the live account record to the current version.
    static void initGameData();
    // Repairs the live account record after a load.
    static void refreshMyData();
    // Repairs one character record and decides whether it is one of the player's own.
    static void refreshCharacterData(CharacterData& characterData);
    // Wipes the dungeon clears of every character unless one cleared the last dungeon.
    static void resetDungeon();
    // Wipes the tower floors of every character unless one cleared 55 floors.
    static void resetChalangeTop();
    // Sets every character's raid clear counters to 0.
    static void resetBossRaid();

    DataManager();
    ~DataManager() override;

    // Stores the data folder and loads the save before joining the start and end chains.
    void onCreate() override;
    // Counts frame time towards the automatic save; shows a pending load notice.
    void onFrame() override;
    // Losing focus or quitting saves with force.
    void onFocus(bool hasFocus) override;
    void onQuit() override;
    void startGame() override;
    void endGame() override;

    // Loads the save (or the backup, or a new account), migrates and repairs it. Writes nothing.
    virtual void loadData();
    // True when the save file exists; otherwise makes sure the save folder exists.
    static bool checkDataPath();
    static std::string getDataFolderPath();
    static std::string getGameDataPath();

    // A deep copy of the live account record through the record byte form.
    static std::shared_ptr<GameData> getTempCloneData();
    // Uploads a copy of the live record under its linked account.
    static void cloudSaveData(std::function<void(bool)> response);
    // Uploads data (or the emptied marker when data is null) under targetId; unless ignoreAccount
    // the linked-account and interval rules apply, and a refusal shows its dialog without a call back.
    static void cloudSaveData(const std::string& targetId, std::shared_ptr<GameData> data,
                              std::function<void(bool)> response, bool ignoreAccount);
    // Loads the signed-in account's cloud copy; the local save is copied aside first.
    static void cloudLoadData(std::function<void(bool)> response);

    // Takes a snapshot of the live record and hands it to the save writer, which writes the save
    // file off the frame.
    virtual void writeSave(bool force);
    // Waits (bounded) until every file handed to the save writer so far (the save and the
    // simulated players' files) is written or has failed, and takes in the outcomes. False when
    // the time ran out.
    static bool waitForSaves(std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));
    // The one save writer of the game, made on first use: every file the game keeps is written
    // through it, off the frame.
    static SaveWriter& saveWriter();
    // Takes in what the save writer finished (each write's own report runs).
    static void collectWrites();
    // True when the data folder holds a save or its backup, as a load would find them.
    static bool holdsSave(const std::string& dataFolder);
    // Removes the temporary files that interrupted writes of the game's files left in the data
    // folder and its save folder, each name checked to be one of this game's writers'; returns
    // their paths. Only while this process holds the data folder's lock.
    static std::vector<std::string> removeStaleTemporaries();

    // Seconds of frame time since the last write.
    float m_lastSavedDataAfterTime = 0.0f;

private:
    // Takes in how a handed-over save ended: a failed write restores the throttle and is retried.
    void takeSaveOutcome(const SaveWriteOutcome& outcome);
    // The migrations and repairs every loaded live record goes through.
    static void repairLoadedRecord();

    std::shared_ptr<SaveStore> m_store;
    // The save of the last handed-over snapshot, and the time it replaced.
    std::uint64_t m_lastTicket = 0;
    std::int64_t m_ticketSaveTime = 0;
    std::int64_t m_ticketPreviousSaveTime = 0;
    // The loaded save came from a newer version: copy it aside before the first write.
    bool m_keepNewerFile = false;
    // The save's failed writes in a row and the last one's reason, for the word at the quit.
    int m_failedWritesInRow = 0;
    std::string m_lastWriteError;
};

VELOR_ENUM(DataManager::CloudLoadErrorType, "DataManager+CloudLoadErrorType",
           None, OpenedChest, OpenedCharacterSkin, MixCharacterSkin, CashPurchased, DiamondPurchased,
           MileagePurchased, Reinforcement, SoulStone, TearOfGoddess, ResetSkill, Awaken);

// Their descriptions are built once, in data_manager.cpp.
VELOR_RECORD_EXTERN(DataManager::RandomData);
VELOR_RECORD_EXTERN(DataManager::SerializableVector3);
