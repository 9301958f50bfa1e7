#pragma once

// DataManager with its save records declared but not yet defined (data/data_manager.h defines
// them). The headers whose enumerations the records hold include this one, so that their own
// operations can take the records without a circular include.

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/manager_singleton.h"
#include "core/record/enum_names.h"
#include "core/record/record.h"
#include "engine/math/vector.h"

namespace nrbf {
class Registry;
}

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

    // Writes the save file of the live record; the save file issue fills this in.
    virtual void writeSave(bool /*force*/) {}
};

VELOR_ENUM(DataManager::CloudLoadErrorType, "DataManager+CloudLoadErrorType",
           None, OpenedChest, OpenedCharacterSkin, MixCharacterSkin, CashPurchased, DiamondPurchased,
           MileagePurchased, Reinforcement, SoulStone, TearOfGoddess, ResetSkill, Awaken);
